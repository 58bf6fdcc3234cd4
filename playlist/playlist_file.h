// The playlist file's text: one line per row, song name, "|", path, CR LF, in the ANSI
// code page. Reading and writing work on bytes held in memory, so they run anywhere.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace playlist {

// Calls `row(songName, path)` for every line of the file's bytes, in order. The text ends
// at the first zero byte. Lines are split at CR LF (stepping over double-byte characters;
// a CR is never a second byte); empty lines count, the text after the last CR LF only
// when it is not empty. A line is cut at its first "|": the song name before it, the path
// after it (later "|" stay in the path); a line without "|" has an empty song name and is
// all path.
void ParsePlaylistText(std::string_view bytes,
                       const std::function<void(std::string_view, std::string_view)>& row);

// Appends one line: song name, "|", path, CR LF. A song name ending in an incomplete
// double-byte character ends in "?" instead, so the line reads back as the same row.
void AppendPlaylistLine(std::string& text, std::string_view songName, std::string_view path);

}  // namespace playlist
