// Steps a user takes, shared by the end-to-end journeys.
#pragma once
#include <string>
#include <vector>

#include "tests/support/player_driver.h"

namespace e2e {

using testsupport::PlayerProcess;

// Generous: the suite may share the machine with builds.
constexpr unsigned kWait = 30000;

HWND MainButton(PlayerProcess& p, int x, int y, const char* text);
void Click(HWND button);
// The playlist's list control.
HWND PlaylistList(PlayerProcess& p);
std::vector<std::vector<std::string>> Rows(PlayerProcess& p);
// Waits until the list holds `count` rows.
bool WaitForRowCount(PlayerProcess& p, size_t count);
// Text of the main window's control at (x, y).
std::string LabelAt(PlayerProcess& p, int x, int y);
// The visible bar picture of `width` pixels at (x, y): the seek track or the volume track.
HWND BarAt(PlayerProcess& p, int x, int y, int width);
// Opens `owner`'s pop-up menu with a right click at (x, y) of `target`, then picks the
// item reached by `downs` presses of the down arrow.
bool PickFromPopupMenu(PlayerProcess& p, HWND target, HWND owner, int x, int y, int downs);
// Clicks the close button and returns the exit code (-1 on time-out).
long Close(PlayerProcess& p);

}  // namespace e2e
