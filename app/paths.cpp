#include "app/paths.h"

#include <windows.h>

#include "text/ansi_text.h"

std::string ProgramDir;
std::string SettingsPath;
std::string ImagesDir;
std::string PlaylistFile;

namespace app {

std::string ProgramDirectory() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  // The path is in the ANSI code page; a trail byte of 0x5C could fool find_last_of, so
  // walk it by characters.
  size_t last = std::string::npos;
  for (size_t i = 0; i < path.size(); ++i) {
    if (text::IsLeadByte(static_cast<unsigned char>(path[i])) && i + 1 < path.size()) {
      ++i;
      continue;
    }
    if (path[i] == '\\') last = i;
  }
  return last == std::string::npos ? std::string() : path.substr(0, last);
}

}  // namespace app
