/*
 * Drives the running player from outside, as a user would: controls are found by their place,
 * clicks and keys are posted as the messages they make, and results are read back from the list
 * rows, the labels and, through the stream probe, the player's open stream. The player handles
 * posted messages on its own thread, so most steps poll with WaitUntil for up to kWait rather than
 * checking once. FollowEachRowToItsEnd expects a list already playing from its first row, as
 * DropFolderAndPlayFirst leaves it, and tracks each row by the track-number label.
 */
#include "tests/e2e/e2e_helpers.h"

#include <commctrl.h>

#include <algorithm>

#include "tests/support/stream_probe.h"
#include "tests/support/wav_fixture.h"

namespace e2e {

using testsupport::WaitUntil;

namespace {

// A fresh probe reads the player's process each time; a read that finds no open stream counts as
// failed, so callers return -1.
bool ReadStream(PlayerProcess& p, testsupport::StreamVolumeProbe* stream) {
  testsupport::StreamProbe probe(p.pid());
  return probe.read(stream) && stream->openStreams > 0;
}

}  // namespace

double StreamSeconds(PlayerProcess& p) {
  testsupport::StreamVolumeProbe stream{};
  return ReadStream(p, &stream) ? stream.positionSeconds : -1;
}

float StreamVolume(PlayerProcess& p) {
  testsupport::StreamVolumeProbe stream{};
  return ReadStream(p, &stream) ? stream.volume : -1.0f;
}

HWND MainButton(PlayerProcess& p, const ControlPlace& button) { return p.control(button); }

void Click(HWND button) { PostMessageA(button, BM_CLICK, 0, 0); }

HWND PlaylistList(PlayerProcess& p) {
  HWND list = p.playlistWindow();
  return list ? FindWindowExA(list, nullptr, WC_LISTVIEWA, nullptr) : nullptr;
}

std::vector<std::vector<std::string>> Rows(PlayerProcess& p) {
  HWND list = PlaylistList(p);
  return list ? testsupport::ReadListRows(list, 3) : std::vector<std::vector<std::string>>{};
}

bool WaitForRowCount(PlayerProcess& p, size_t count) {
  HWND list = PlaylistList(p);
  return WaitUntil(
      [&] { return static_cast<size_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)) == count; },
      kWait);
}

std::string LabelAt(PlayerProcess& p, const ControlPlace& label) {
  HWND h = p.control(label);
  return h ? testsupport::WindowText(h) : std::string("<none>");
}

HWND BarAt(PlayerProcess& p, const ControlPlace& bar) {
  HWND h = p.control(bar);
  // A hidden bar yields null, so callers treat it as absent.
  return h && IsWindowVisible(h) ? h : nullptr;
}

bool PickFromPopupMenu(PlayerProcess& p, HWND target, HWND owner, int x, int y, int downs) {
  // Opened once the activation has settled: a late change of it would close the menu.
  if (!p.settledForeground()) return false;
  PostMessageA(target, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
  PostMessageA(target, WM_RBUTTONUP, 0, MAKELPARAM(x, y));
  bool open = WaitUntil(
      [&] {
        for (HWND h : testsupport::TopLevelWindowsOf(p.pid())) {
          char cls[32] = {};
          GetClassNameA(h, cls, sizeof cls);
          // Pop-up menus show as top-level windows of the system menu class "#32768", so a visible
          // one in the player's process means the menu opened.
          if (std::string(cls) == "#32768" && IsWindowVisible(h)) return true;
        }
        return false;
      },
      kWait);
  if (!open) return false;
  // Posted to the owner, the keys reach its thread's queue, where the open menu reads them: each
  // Down moves one item and Enter picks it.
  for (int i = 0; i < downs; ++i) PostMessageA(owner, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageA(owner, WM_KEYDOWN, VK_RETURN, 0);
  return true;
}

ToneFolder::ToneFolder(std::initializer_list<const char*> names, double seconds) {
  // Each tone is one harmonic up: three names give 440, 880 and 1320 Hz.
  double hz = 440.0;
  for (const char* name : names) {
    paths.push_back(dir.file(name));
    testsupport::WriteToneWav(paths.back(), seconds, hz);
    hz += 440.0;
  }
}

bool StartWithFiles(PlayerProcess& p, const std::vector<std::string>& files) {
  return p.start() && testsupport::DropFiles(p.mainWindow(), files) &&
         WaitForRowCount(p, files.size());
}

long Close(PlayerProcess& p) {
  Click(MainButton(p, main_window::kCloseButton));
  return p.waitForExit(kWait);
}

int Elapsed(PlayerProcess& p) {
  std::string t = LabelAt(p, main_window::kElapsedTimeLabel);
  return t.size() == 5 ? std::stoi(t.substr(0, 2)) * 60 + std::stoi(t.substr(3)) : -1;
}

std::string CopyFixtures(const testsupport::TempDir& folder,
                         const std::map<std::string, std::string>& fixtureByName) {
  for (const auto& [name, fixture] : fixtureByName) {
    const std::string bytes = testsupport::ReadFileBytes(fixture);
    // An empty read counts as unreadable, and copying stops at the first failed fixture.
    if (bytes.empty() || !testsupport::WriteFileBytes(folder.file(name), bytes)) return fixture;
  }
  return "";
}

std::string DropFolderAndPlayFirst(PlayerProcess& p, const std::string& folder, size_t count,
                                   std::vector<std::vector<std::string>>* rows) {
  if (!testsupport::DropFiles(p.mainWindow(), {folder})) return "the drop was refused";
  if (!WaitForRowCount(p, count)) return "the list never held " + std::to_string(count) + " rows";
  *rows = Rows(p);
  HWND list = PlaylistList(p);
  if (!testsupport::SelectListRow(list, 0)) return "the first row could not be selected";
  PostMessageA(list, WM_KEYDOWN, VK_RETURN, 0);
  return "";
}

std::vector<PlayedRow> FollowEachRowToItsEnd(PlayerProcess& p,
                                             const std::vector<std::vector<std::string>>& rows) {
  std::vector<PlayedRow> played;
  const std::string total = std::to_string(rows.size());
  for (size_t row = 0; row < rows.size(); ++row) {
    PlayedRow& now = played.emplace_back();
    // The file's name, not the row's: the row may take a title from the file's tags.
    now.name = rows[row][2].substr(rows[row][2].rfind('\\') + 1);
    // The label reads "total/row", e.g. the third of six rows shows "6/3".
    const std::string counter = total + "/" + std::to_string(row + 1);
    // A row that never shows ends the loop with its entry left unstarted.
    if (!WaitUntil([&] { return LabelAt(p, main_window::kTrackNumberLabel) == counter; }, kWait))
      break;
    now.title = testsupport::WindowText(p.mainWindow());
    // The result is ignored: it samples until the counter changes or the wait runs out, keeping
    // the largest elapsed time and stream place, so -1 readings never lower them.
    WaitUntil(
        [&] {
          if (LabelAt(p, main_window::kTrackNumberLabel) != counter) return true;
          now.mostSeconds = std::max(now.mostSeconds, Elapsed(p));
          now.mostHeard = std::max(now.mostHeard, StreamSeconds(p));
          return false;
        },
        kWait);
    // A row that cannot be played is shown as playing too, until the next tick moves on
    // with its time still at 00:00: only a time that ran says it played.
    now.started = now.mostSeconds > 0;
    if (!now.started) break;
  }
  return played;
}

}  // namespace e2e
