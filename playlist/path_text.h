// Paths as the playlist handles them: the program's UTF-8 text, backslash-separated (no
// byte of a longer UTF-8 character is a backslash, so a plain byte search finds them).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace playlist {

// The text after the path's last "\": the whole path when it has none, empty when it ends
// with "\". The extension stays on.
std::string FileNamePart(std::string_view path);

// The paths in the file buffer an explorer-style multi-select open dialog filled: a single
// full path, or a folder followed by file names, all zero-separated, ending in two zero
// bytes (or the end of the buffer). A folder without a trailing "\" gets one. Empty when
// nothing was chosen.
std::vector<std::string> SplitDialogSelection(std::string_view buffer);

// The text a file-drop target delivers: a single path alone, several paths each followed
// by CR LF. A final CR LF gives no empty piece.
std::vector<std::string> SplitDroppedPaths(std::string_view text);

}  // namespace playlist
