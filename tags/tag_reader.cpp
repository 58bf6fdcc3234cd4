#include "tags/tag_reader.h"

#include <taglib/tfilestream.h>

#include <mutex>

#include "tags/song_name.h"
#include "tags/tag_file.h"
#include "tags/tag_text.h"
#include "text/utf8.h"

namespace tags {

TagFields ReadTagFields(const std::string& path) {
  static std::once_flag readersInstalled;
  std::call_once(readersInstalled, InstallEightBitReaders);
  // Opened by its full Unicode name; read only, so a file is never opened for writing on
  // the way.
  const std::wstring wide = text::Wide(path);
  TagLib::FileStream stream(wide.c_str(), true);
  if (!stream.isOpen()) return {};
  const TagStrings strings = ReadTagStrings(&stream);
  return {ToProgramText(strings.title), ToProgramText(strings.artist), strings.replayGain};
}

std::string ReadSongName(const std::string& path, const std::string& fileName) {
  TagFields fields = ReadTagFields(path);
  return SongName(fields.title, fields.artist, fileName);
}

}  // namespace tags
