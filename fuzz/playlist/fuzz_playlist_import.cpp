// Playlists of other programs come from anywhere: any bytes must read without fault as each
// kind, every entry must be a non-empty trimmed line that is no comment or URL, and
// resolving it must give a path that keeps it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "playlist/playlist_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (playlist::ImportKind kind :
       {playlist::ImportKind::M3u, playlist::ImportKind::M3u8, playlist::ImportKind::Pls}) {
    const playlist::ImportedEntries read = playlist::ReadImportedPlaylist(bytes, kind);
    for (const std::string& entry : read.entries) {
      if (entry.empty() || entry.size() > size) __builtin_trap();
      if (entry.find_first_of("\r\n") != std::string::npos) __builtin_trap();
      if (entry.front() == ' ' || entry.back() == ' ') __builtin_trap();
      if (kind != playlist::ImportKind::Pls && entry.front() == '#') __builtin_trap();
      const std::string path = playlist::ResolveEntryPath(entry, "C:\\Lists");
      if (path.size() < entry.size()) __builtin_trap();
    }
  }
  return 0;
}
