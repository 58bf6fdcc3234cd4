// Playlists of other programs: M3U (the system's code page, or UTF-8 when it starts with a
// byte order mark), M3U8 (UTF-8) and PLS. Their entries join the list as if dropped.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace playlist {

enum class ImportKind { None, M3u, M3u8, Pls };

// What the path's extension says (".m3u", ".m3u8", ".pls", in any case); None otherwise.
ImportKind ImportKindOf(std::string_view path);

struct ImportedEntries {
  // The entries are UTF-8 (an M3U8, or any file that begins with the UTF-8 byte order
  // mark); otherwise they are in the system's code page.
  bool utf8 = false;
  // Each entry's text as the file has it, in order: local paths, absolute or relative.
  // Comments, blank lines and URLs ("http://…", any scheme of two letters or more) are
  // left out.
  std::vector<std::string> entries;
};

// The entries of a playlist file's bytes. Lines end in CR LF, LF or CR; blanks around an
// entry are dropped. PLS: the "FileN=" lines, in the order of their numbers (a number given
// twice keeps its first entry). Never fails: what cannot be read is left out.
ImportedEntries ReadImportedPlaylist(std::string_view bytes, ImportKind kind);

// An entry's path as the player opens it: "/" becomes "\"; a path with a drive, a UNC path
// or a "\\?\" path stays as it is; one starting with "\" takes the drive of `folder`; any
// other is taken inside `folder` (the playlist's own, without a final "\"). ANSI text: "/"
// and "\" are found only outside double-byte characters.
std::string ResolveEntryPath(std::string_view entry, std::string_view folder);

// Saving the list for other programs, as M3U8: the header line, then for each row its
// song name as an extended-info line and its path, each line ending in CR LF; the texts in
// UTF-8. A CR or LF inside a text (which no file name holds) would end its line, so each
// becomes a blank.
inline constexpr const char* kM3u8Header = "#EXTM3U\r\n";
void AppendM3u8Entry(std::string& out, std::string_view songNameUtf8, std::string_view pathUtf8);

}  // namespace playlist
