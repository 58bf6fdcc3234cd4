// Steps a user takes, shared by the end-to-end journeys.
#pragma once
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "tests/support/player_driver.h"

namespace e2e {

using testsupport::PlayerProcess;

// Generous: the suite may share the machine with builds.
constexpr unsigned kWait = 30000;

// The main window's title while a track plays, while it is paused, and before any plays.
constexpr const char* kPlaying = "Lyrafen - [正在播放]";
constexpr const char* kPaused = "Lyrafen - [暂停播放]";
constexpr const char* kStopped = "Lyrafen";

using testsupport::ControlPlace;
namespace main_window = testsupport::main_window;

HWND MainButton(PlayerProcess& p, const ControlPlace& button);
void Click(HWND button);
// The playlist's list control.
HWND PlaylistList(PlayerProcess& p);
std::vector<std::vector<std::string>> Rows(PlayerProcess& p);
// Waits until the list holds `count` rows.
bool WaitForRowCount(PlayerProcess& p, size_t count);
// Text of the main window's label (or any control) at its place.
std::string LabelAt(PlayerProcess& p, const ControlPlace& label);
// The visible bar picture at its place: the seek track or the volume track.
HWND BarAt(PlayerProcess& p, const ControlPlace& bar);
// Opens `owner`'s pop-up menu with a right click at (x, y) of `target`, then picks the
// item reached by `downs` presses of the down arrow.
bool PickFromPopupMenu(PlayerProcess& p, HWND target, HWND owner, int x, int y, int downs);
// Tone files in a temporary folder of their own, in the order `names` gives: each `seconds`
// long, the first at 440 Hz and each next one harmonic higher.
struct ToneFolder {
  testsupport::TempDir dir;
  std::vector<std::string> paths;
  ToneFolder(std::initializer_list<const char*> names, double seconds);
};
// Starts the player and drops `files` on its main window; true once its list holds them.
bool StartWithFiles(PlayerProcess& p, const std::vector<std::string>& files);
// Clicks the close button and returns the exit code (-1 on time-out).
long Close(PlayerProcess& p);
// Seconds shown by the elapsed-time label, -1 when it shows none.
int Elapsed(PlayerProcess& p);
// The playing stream as the library inside the player holds it, read by the stream probe
// (testsupport::InstallStreamProbe before the start): the seconds heard of it and the volume
// it plays at. -1 when no stream is open or the probe cannot be read.
double StreamSeconds(PlayerProcess& p);
float StreamVolume(PlayerProcess& p);

// Copies fixture files into `folder`: each name there from the fixture path it maps to.
// Returns the first fixture that could not be read or written, or "" when all were copied.
std::string CopyFixtures(const testsupport::TempDir& folder,
                         const std::map<std::string, std::string>& fixtureByName);
// Drops `folder` on the player, waits until its list holds `count` rows, reads them into
// `rows` and starts the first with Enter. Returns the step that failed, or "".
std::string DropFolderAndPlayFirst(PlayerProcess& p, const std::string& folder, size_t count,
                                   std::vector<std::vector<std::string>>* rows);

// One row of a list that plays through: whether it started (was shown as the playing row
// and its time ran), the main window's title once it was shown, and the furthest elapsed
// time shown before the next row started; with the stream probe installed, also the
// furthest place heard in the stream meanwhile (-1 without it).
struct PlayedRow {
  std::string name;  // of the row's file (its song name may come from the tags)
  bool started = false;
  std::string title;
  int mostSeconds = 0;
  double mostHeard = -1;
};
// Follows a list playing from its first row, row by row, each until the next one starts
// (a row that cannot be played moves on at the next tick, still at 00:00: it did not
// start). Stops after a row that did not start.
std::vector<PlayedRow> FollowEachRowToItsEnd(PlayerProcess& p,
                                             const std::vector<std::vector<std::string>>& rows);

}  // namespace e2e
