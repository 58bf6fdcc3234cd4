#include "tags/tag_file.h"

#include <taglib/fileref.h>
#include <taglib/infotag.h>
#include <taglib/tag.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/wavfile.h>

#include <exception>

namespace tags {

TagStrings ReadTagStrings(TagLib::IOStream* stream) {
  TagStrings strings;
  try {
    TagLib::FileRef file(stream, false);
    if (file.isNull()) return strings;
    if (const TagLib::Tag* tag = file.tag()) strings = {tag->title(), tag->artist()};
    // A WAV file's tag is its ID3 chunk alone; most WAV files carry their title in the
    // RIFF INFO list instead.
    auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(file.file());
    if (strings.title.isEmpty() && wav && wav->hasInfoTag())
      strings = {wav->InfoTag()->title(), wav->InfoTag()->artist()};
  } catch (const std::exception&) {
    // A damaged file that makes the library give up (no memory for a size it read, a
    // length out of range) has no usable tags.
    strings = {};
  }
  return strings;
}

namespace {

// Bytes in memory under a file's name: TagLib's own memory stream has none.
class NamedBytes : public TagLib::ByteVectorStream {
 public:
  NamedBytes(const TagLib::ByteVector& bytes, const char* name)
      : TagLib::ByteVectorStream(bytes), name_(name) {}
  TagLib::FileName name() const override { return name_; }

 private:
  const char* name_;
};

}  // namespace

TagStrings ReadTagStrings(const TagLib::ByteVector& bytes, const char* fileName) {
  NamedBytes stream(bytes, fileName);
  return ReadTagStrings(&stream);
}

}  // namespace tags
