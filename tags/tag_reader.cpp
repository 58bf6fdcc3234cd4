#include "tags/tag_reader.h"

#include <taglib/tfilestream.h>

#include <mutex>

#include "tags/song_name.h"
#include "tags/tag_file.h"
#include "tags/tag_text.h"

namespace tags {

TagFields ReadTagFields(const std::string& path) {
  static std::once_flag readersInstalled;
  std::call_once(readersInstalled, InstallEightBitReaders);
  // The path is already in the system's code page, which TagLib opens as it is; read
  // only, so a file is never opened for writing on the way.
  TagLib::FileStream stream(path.c_str(), true);
  if (!stream.isOpen()) return {};
  const TagStrings strings = ReadTagStrings(&stream);
  return {ToSystemText(strings.title), ToSystemText(strings.artist)};
}

std::string ReadSongName(const std::string& path, const std::string& fileName) {
  TagFields fields = ReadTagFields(path);
  return SongName(fields.title, fields.artist, fileName);
}

}  // namespace tags
