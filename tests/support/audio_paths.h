// Where the tests that load the built audio library find it, the test add-ons and the
// generated audio fixtures, as Windows paths (the tests run under Wine); the build and source
// folders themselves come from test_paths.h.
#pragma once
#include <windows.h>

#include <string>

#include "tests/support/test_paths.h"

namespace audiotest {

// Where Lyrafen.exe, bass.dll and Plugins\ are built.
inline std::string AppDir() { return testsupport::BuiltAppDir(); }
inline std::string TestDir() { return testsupport::BinaryDir() + "\\tests"; }
// Files made by tests/audiolib/runtime/make_fixtures.sh.
inline std::string Fixture(const std::string& name) {
  return testsupport::BinaryDir() + "\\fixtures\\audio\\" + name;
}

// Lets LoadLibrary("bass.dll") find the built library from the test's own folder.
inline void FindBassInAppDir() {
  char path[32768];
  DWORD n = GetEnvironmentVariableA("PATH", path, sizeof path);
  std::string value = AppDir() + ";" + std::string(path, n < sizeof path ? n : 0);
  SetEnvironmentVariableA("PATH", value.c_str());
}

}  // namespace audiotest
