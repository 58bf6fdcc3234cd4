#include "tags/tag_reader.h"

#include <taglib/fileref.h>
#include <taglib/infotag.h>
#include <taglib/tag.h>
#include <taglib/wavfile.h>

#include <exception>
#include <mutex>

#include "tags/song_name.h"
#include "tags/tag_text.h"

namespace tags {

namespace {

TagFields FieldsOf(const TagLib::Tag& tag) {
  return {ToSystemText(tag.title()), ToSystemText(tag.artist())};
}

}  // namespace

TagFields ReadTagFields(const std::string& path) {
  static std::once_flag readersInstalled;
  std::call_once(readersInstalled, InstallEightBitReaders);
  TagFields fields;
  try {
    // The path is already in the system's code page, which TagLib opens as it is.
    TagLib::FileRef file(path.c_str(), false);
    if (file.isNull()) return fields;
    if (file.tag()) fields = FieldsOf(*file.tag());
    // A WAV file's tag is its ID3 chunk alone; most WAV files carry their title in the
    // RIFF INFO list instead.
    auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(file.file());
    if (fields.title.empty() && wav && wav->hasInfoTag()) fields = FieldsOf(*wav->InfoTag());
  } catch (const std::exception&) {
    // A damaged file that makes the library give up (no memory for a size it read, a
    // length out of range) has no usable tags; the row keeps its file name.
    fields = {};
  }
  return fields;
}

std::string ReadSongName(const std::string& path, const std::string& fileName) {
  TagFields fields = ReadTagFields(path);
  return SongName(fields.title, fields.artist, fileName);
}

}  // namespace tags
