#include "state/paths.h"

#include <windows.h>

#include "text/ansi_text.h"
#include "text/system_code_page.h"

std::string ProgramDir;
std::string SettingsPath;
std::string ImagesDir;
std::string PlaylistFile;

namespace state {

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
  // The path is in the system's code page, where a second byte of 0x5C could pass for a
  // backslash; the engine asks for this before start-up has set the program's rule, so the
  // system's table is taken here directly.
  size_t last = text::FindLastByte(path, '\\', text::SystemLeadBytes());
  return last == std::string::npos ? std::string() : path.substr(0, last);
}

}  // namespace state
