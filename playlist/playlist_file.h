// The playlist file's text: one line per row, song name, "|", path, CR LF. A list whose
// every name and path the system's code page holds is written in that code page, byte for
// byte as the program always wrote it, so older copies still read it; a list with any row
// it cannot hold is written as UTF-8 after a byte-order mark. Reading and writing work on
// bytes held in memory, so they run anywhere.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "text/lead_bytes.h"

namespace playlist {

using RowCallback = std::function<void(std::string_view songName, std::string_view path)>;

// The UTF-8 byte-order mark that begins a playlist file written in UTF-8.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Calls `row(songName, path)` for every line of the file's bytes, in order, with the bytes
// as they are. The text ends at the first zero byte. Lines are split at CR LF (stepping
// over double-byte characters; a CR is never a second byte); empty lines count, the text
// after the last CR LF only when it is not empty. A line is cut at its first "|": the song
// name before it, the path after it (later "|" stay in the path); a line without "|" has
// an empty song name and is all path.
void ParsePlaylistText(std::string_view bytes, const RowCallback& row,
                       const text::LeadBytes& lead = text::AnsiLeadBytes());

// Appends one line: song name, "|", path, CR LF. A song name ending in an incomplete
// double-byte character ends in "?" instead, so the line reads back as the same row.
void AppendPlaylistLine(std::string& text, std::string_view songName, std::string_view path,
                        const text::LeadBytes& lead = text::AnsiLeadBytes());

// Calls `row(songName, path)` in UTF-8 for every line of a playlist file. After the mark
// the file is UTF-8 (bytes that are not become U+FFFD); without it, it is text in
// `codePage` whose lead bytes are `lead`, split into lines and cells before it is read, as
// the program always split it. Each field as SongNameInFile and PathInFile give it (a pair
// the code page does not define may read as a "|").
void ReadPlaylistFile(std::string_view bytes, unsigned codePage, const text::LeadBytes& lead,
                      const RowCallback& row);

// A row's fields as the file holds them. Read back, a "|" in a song name would end the name,
// a CR LF in either field the row, and a zero byte the whole text: each such character is
// written as "?" (a lone CR or LF stays: it ends nothing). No file name holds any of them,
// nor "?", so a path that lost one still names no file. Reading gives the same, so what is
// read is what is written back.
std::string SongNameInFile(std::string_view songName);
std::string PathInFile(std::string_view path);

struct RowText {
  std::string_view songName;
  std::string_view path;
};

// The file's bytes for rows 0..count-1, each given in UTF-8 by `row(i)` and written as
// SongNameInFile and PathInFile give it, so every row reads back as one row: in `codePage`
// (whose lead bytes are `lead`) when every song name and path has an exact form there,
// otherwise the mark and UTF-8. Code-page bytes that would begin with the mark are written
// as UTF-8 too, since they would read back as UTF-8.
std::string WritePlaylistFile(size_t count, const std::function<RowText(size_t)>& row,
                              unsigned codePage, const text::LeadBytes& lead);

}  // namespace playlist
