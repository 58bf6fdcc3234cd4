// Playback on the player's real windows built in the test process
// (tests/support/player_windows.h), with the built bass.dll bound as the player binds it
// and tone files made by sox: resetting between tests, filling the list, clicks and
// presses as a user makes them. Waits go through tests/support/wait.h, which lets the two
// timers run meanwhile.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/player_windows.h"
#include "tests/support/test_paths.h"
#include "tests/support/wait.h"

namespace playbacktest {

// A generated fixture (see tests/playback/CMakeLists.txt), as a Windows path.
std::string Fixture(const std::string& name);

// Stops whatever plays, empties the list and forgets what the ticks kept (place, spectrum
// bars), so each test starts from the same state whatever ran before it.
void ResetPlayer();

// Rows of {song name, path}; Ids numbered from 1.
void FillPlaylist(const std::vector<std::pair<std::string, std::string>>& rows);

// A click as the user makes it: the button must be visible.
bool Click(HWND button);
// Left button pressed and released at x inside a picture bar, as a user presses it.
void PressBar(HWND bar, int x);
// A double-click on a row of the playlist.
void DoubleClickRow(int row);

// The stream as the audio library itself holds it, read from bass.dll's own exports (not
// through the player's engine): its volume attribute (-1 when the library knows no such
// stream) and the bytes heard of it (-1 likewise).
float LibraryVolume(uint32_t stream);
int64_t LibraryPosition(uint32_t stream);

std::string SettingsFile();
std::string ReadSettingFile(const char* key);

}  // namespace playbacktest
