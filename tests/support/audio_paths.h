// Where the audio tests find the built library, the test add-on and the generated
// fixture files, as Windows paths (the tests run under Wine; the build passes Unix paths).
#pragma once
#include <windows.h>

#include <cstdlib>
#include <string>

namespace audiotest {

inline std::string WindowsPath(const char* unixPath) {
  std::string path = unixPath != nullptr ? unixPath : "";
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path.empty() || path[0] != '\\' ? path : "Z:" + path;
}

inline std::string BinaryDir() { return WindowsPath(std::getenv("LYRAFEN_BINARY_DIR")); }
// Where Lyrafen.exe, bass.dll and Plugins\ are built.
inline std::string AppDir() { return BinaryDir() + "\\Lyrafen"; }
inline std::string TestDir() { return BinaryDir() + "\\tests"; }
// Files made by tests/audiolib/runtime/make_fixtures.sh.
inline std::string Fixture(const std::string& name) {
  return BinaryDir() + "\\fixtures\\audio\\" + name;
}

// Lets LoadLibrary("bass.dll") find the built library from the test's own folder.
inline void FindBassInAppDir() {
  char path[32768];
  DWORD n = GetEnvironmentVariableA("PATH", path, sizeof path);
  std::string value = AppDir() + ";" + std::string(path, n < sizeof path ? n : 0);
  SetEnvironmentVariableA("PATH", value.c_str());
}

}  // namespace audiotest
