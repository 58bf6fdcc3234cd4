// The player's real main and playlist windows built inside a test or benchmark process,
// as the start-up sequence builds them but without running it: no single-instance record,
// no command line, no stored settings or playlist read. What runs on them (playback, the
// playlist, the settings window) is then driven directly, by messages to these windows.
#pragma once
#include <string>

#include "tests/support/test_paths.h"

namespace testsupport {

// Creates the toolkit, the main window (shown without taking the activation from anything
// else on the desktop) and the playlist window docked under it (hidden), with the stored
// colors applied, and lets the built bass.dll be found beside the built player, as the
// player finds it. Once per process: later calls return at once.
void BuildPlayerWindows();

// A fresh, empty folder as the program's folder for as long as it lives: the settings
// file and the playlist file are read and written there.
class ProgramFolder {
 public:
  ProgramFolder();
  const std::string& path() const { return dir_.path(); }
  std::string file(const std::string& name) const { return dir_.file(name); }

 private:
  TempDir dir_;
};

}  // namespace testsupport
