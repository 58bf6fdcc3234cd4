/*
 * Defines the program's path strings and finds the running executable's directory.
 */
#include "state/paths.h"

#include <windows.h>

#include "text/utf8.h"

std::string ProgramDir;
std::string SettingsPath;
std::string ImagesDir;
std::string PlaylistFile;

namespace state {

std::string ProgramDirectory() {
  std::wstring wide(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, wide.data(), static_cast<DWORD>(wide.size()));
    // A full buffer may mean truncation, so it doubles and retries, 260 then 520.
    if (n < wide.size()) {
      wide.resize(n);
      break;
    }
    wide.resize(wide.size() * 2);
  }
  // In UTF-8 a backslash byte is always a backslash.
  const std::string path = text::Utf8(wide);
  size_t last = path.rfind('\\');
  // A path without backslash gives an empty directory.
  return last == std::string::npos ? std::string() : path.substr(0, last);
}

}  // namespace state
