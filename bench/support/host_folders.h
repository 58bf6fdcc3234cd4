// Folders a Windows benchmark has the host make under Wine (making 100 000 files through
// Wine is quadratic: each create scans the folder for a name that differs only in case).
// Wine neither waits for a host program's end nor gives its exit code, so what the program
// makes is watched instead: each folder's maker writes a marker file last.
#pragma once
#include <windows.h>

#include <cstdlib>
#include <string>

#include "tests/support/test_paths.h"
#include "tests/support/wait.h"
#include "text/utf8.h"

namespace benchsupport {

// The build folder as the host names it (the tests' helpers give this process's name).
inline std::string UnixBinaryDir() {
  const char* dir = std::getenv("LYRAFEN_BINARY_DIR");
  return dir ? dir : "";
}

// Starts a host program through Wine's Unix side; false when it could not be started.
inline bool RunHost(std::string command) {
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi))
    return false;
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return true;
}

// Whether the file is there, after waiting up to ten minutes for it.
inline bool WaitForFile(const std::string& path) {
  const std::wstring name = text::Wide(path);
  return testsupport::WaitUntil(
      [&] { return GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES; }, 600000);
}

// Runs `command`, which makes the host folder `unixDir` and the file `marker` in it last,
// and waits for the marker; the folder's Windows name, or "" when it did not come.
inline std::string MakeHostFolder(const std::string& command, const std::string& unixDir,
                                  const std::string& marker = ".complete-100000") {
  const std::string dir = testsupport::HostPath(unixDir);
  return RunHost(command) && WaitForFile(dir + "\\" + marker) ? dir : "";
}

// The reliability tests' folder of 100 000 empty ".mp3" files (no tags to find), made once
// per build tree.
inline std::string BigFolder() {
  const char* source = std::getenv("LYRAFEN_SOURCE_DIR");
  const std::string unixDir = UnixBinaryDir() + "/big-folder";
  return MakeHostFolder("Z:\\bin\\bash " + std::string(source ? source : ".") +
                            "/tests/reliability/make-big-folder.sh " + unixDir + " 100000",
                        unixDir);
}

}  // namespace benchsupport
