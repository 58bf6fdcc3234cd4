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

// Byte index of the next CR LF at or after `from` (a character boundary), stepping over
// double-byte characters; npos when there is none.
size_t FindLineBreak(std::string_view s, size_t from) {
  const size_t n = s.size();
  for (size_t i = from; i < n;) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '\r') {
      if (i + 1 < n && s[i + 1] == '\n') return i;
      ++i;
    } else if (text::IsLeadByte(c) && i + 1 < n) {
      i += 2;
    } else {
      ++i;
    }
  }
  return std::string_view::npos;
}

}  // namespace

void ParsePlaylistText(std::string_view bytes,
                       const std::function<void(std::string_view, std::string_view)>& row) {
  // The text is what comes before the first zero byte.
  size_t zero = bytes.find('\0');
  if (zero != std::string_view::npos) bytes = bytes.substr(0, zero);
  size_t start = 0;
  for (;;) {
    size_t end = FindLineBreak(bytes, start);
    if (end == std::string_view::npos) break;
    SplitLine(bytes.substr(start, end - start), row);
    start = end + 2;
  }
  if (start < bytes.size()) SplitLine(bytes.substr(start), row);
}

void AppendPlaylistLine(std::string& text, std::string_view songName, std::string_view path) {
  text.append(songName);
  text.push_back('|');
  text.append(path);
  text.append("\r\n");
}

}  // namespace playlist
