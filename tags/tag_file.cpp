#include "tags/tag_file.h"

#include <taglib/apetag.h>
#include <taglib/asffile.h>
#include <taglib/fileref.h>
#include <taglib/infotag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/tag.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/tpropertymap.h>
#include <taglib/wavfile.h>

#include <exception>
#include <vector>

namespace tags {

namespace {

void AddGainFields(const TagLib::String& name, const TagLib::StringList& values,
                   std::vector<GainField>& fields) {
  const std::string plainName = name.to8Bit(true);
  if (!IsGainFieldName(plainName)) return;
  for (const TagLib::String& value : values) fields.push_back({plainName, value.to8Bit(true)});
}

// Every field that may hold a gain, from every tag of the file: the generic view of its
// main tag, an MP3's APEv2 tag (the generic view shows only the first tag that has
// anything), and MP4 freeform atoms and ASF attributes, which TagLib's generic view leaves
// out as unknown.
ReplayGainTags ReadReplayGain(TagLib::File& file) {
  std::vector<GainField> fields;
  const TagLib::PropertyMap properties = file.properties();
  for (const auto& p : properties) AddGainFields(p.first, p.second, fields);
  if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(&file); mpeg && mpeg->hasAPETag())
    for (const auto& p : mpeg->APETag()->properties()) AddGainFields(p.first, p.second, fields);
  if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(&file); mp4 && mp4->hasMP4Tag())
    for (const auto& item : mp4->tag()->itemMap())
      if (item.first.startsWith("----:"))
        AddGainFields(item.first, item.second.toStringList(), fields);
  if (auto* asf = dynamic_cast<TagLib::ASF::File*>(&file); asf && asf->tag())
    for (const auto& attributes : asf->tag()->attributeListMap()) {
      TagLib::StringList values;
      for (const TagLib::ASF::Attribute& a : attributes.second)
        if (a.type() == TagLib::ASF::Attribute::UnicodeType) values.append(a.toString());
      AddGainFields(attributes.first, values, fields);
    }
  return ReplayGainFromFields(fields);
}

}  // namespace

TagStrings ReadTagStrings(TagLib::IOStream* stream) {
  TagStrings strings;
  try {
    TagLib::FileRef file(stream, false);
    if (file.isNull()) return strings;
    if (const TagLib::Tag* tag = file.tag()) {
      strings.title = tag->title();
      strings.artist = tag->artist();
    }
    // A WAV file's tag is its ID3 chunk alone; most WAV files carry their title in the
    // RIFF INFO list instead.
    auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(file.file());
    if (strings.title.isEmpty() && wav && wav->hasInfoTag()) {
      strings.title = wav->InfoTag()->title();
      strings.artist = wav->InfoTag()->artist();
    }
    strings.replayGain = ReadReplayGain(*file.file());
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
