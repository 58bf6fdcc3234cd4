#include "playlist/playlist_file.h"

#include "text/ansi_text.h"

namespace playlist {

namespace {

void SplitLine(std::string_view line,
               const std::function<void(std::string_view, std::string_view)>& row) {
  size_t bar = text::FindByte(line, '|');
  if (bar == std::string_view::npos) {
    row(std::string_view(), line);
  } else {
    row(line.substr(0, bar), line.substr(bar + 1));
  }
}

}  // namespace

void ParsePlaylistText(std::string_view bytes,
                       const std::function<void(std::string_view, std::string_view)>& row) {
  // The text is what comes before the first zero byte.
  size_t zero = bytes.find('\0');
  if (zero != std::string_view::npos) bytes = bytes.substr(0, zero);
  size_t start = 0;
  for (;;) {
    size_t end = text::FindLineBreak(bytes, start);
    if (end == std::string_view::npos) break;
    SplitLine(bytes.substr(start, end - start), row);
    start = end + 2;
  }
  if (start < bytes.size()) SplitLine(bytes.substr(start), row);
}

void AppendPlaylistLine(std::string& text, std::string_view songName, std::string_view path) {
  text.append(songName);
  // A name cut in the middle of a character would take the "|" after it as its second
  // byte when read again, and the row would lose its name and gain it in its path. The
  // incomplete character is written as "?", as the system itself converts it.
  if (text::EndsInLoneLeadByte(songName)) text.back() = '?';
  text.push_back('|');
  text.append(path);
  text.append("\r\n");
}

}  // namespace playlist
