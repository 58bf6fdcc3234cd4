// The player's real main and playlist windows built inside the test process (without the
// start sequence, so no single-instance record and no command line), the built bass.dll
// bound as the player binds it, tone files made by sox, and a message pump that lets the
// two timers run.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/test_paths.h"

namespace playbacktest {

// A generated fixture (see tests/playback/CMakeLists.txt), as a Windows path.
std::string Fixture(const std::string& name);

// Builds the windows once per test process; settings go to a fresh folder.
void BuildPlayerWindows();
// Stops whatever plays and empties the list, for the next test.
void ResetPlayer();

// Rows of {song name, path}; Ids numbered from 1.
void FillPlaylist(const std::vector<std::pair<std::string, std::string>>& rows);

// Pumps this thread's messages (timers included) for `ms`.
void Pump(DWORD ms);
// Pumps until `pred` holds or `ms` pass.
template <class Pred>
bool PumpUntil(Pred pred, DWORD ms) {
  DWORD start = GetTickCount();
  for (;;) {
    if (pred()) return true;
    if (GetTickCount() - start > ms) return false;
    Pump(10);
  }
}

// A click as the user makes it: the button must be visible.
bool Click(HWND button);
// Left button pressed and released at x inside a picture bar, as a user presses it.
void PressBar(HWND bar, int x);
// A double-click on a row of the playlist.
void DoubleClickRow(int row);

std::string SettingsFile();
std::string ReadSettingFile(const char* key);

}  // namespace playbacktest
