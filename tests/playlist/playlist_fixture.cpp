/*
 * Helpers and a fixture for playlist tests that run inside the test process against the player's
 * own windows. AllRows copies each entry's id, song name and path into a Row, so a whole list can
 * be compared with ==. WhileWindowAppears lets a test reach a window that its action opens. A
 * Watch is shared through g_watch with a thread timer whose Tick looks for that window. Tick runs
 * only while this thread dispatches messages during action. SetUp and TearDown keep each test's
 * list, now-playing state and timers from reaching into the next test.
 */
#include "tests/playlist/playlist_fixture.h"

#include "forms/main_window_form.h"
#include "forms/playlist_window_form.h"
#include "playlist/folder_scan.h"
#include "playlist/song_titles.h"
#include "state/now_playing.h"
#include "state/paths.h"
#include "tests/support/wait.h"
#include "text/utf8.h"
#include "toolkit/message_loop.h"

namespace playlisttest {

std::ostream& operator<<(std::ostream& os, const Row& r) {
  return os << "{" << r.id << ", " << r.name << ", " << r.path << "}";
}

std::vector<Row> AllRows() {
  std::vector<Row> rows;
  for (int i = 0; i < EntryCount(); ++i) {
    PlaylistEntry e = ReadEntry(i);
    rows.push_back({e.Id, e.SongName, e.Path});
  }
  return rows;
}

void AppendNumberedRows(int n) {
  for (int i = 1; i <= n; ++i)
    PlaylistRows().appendRow(std::to_string(i) + ".mp3",
                             "C:\\Music\\" + std::to_string(i) + ".mp3");
}

std::string CounterLabel() { return MainWindow.trackNumberLabel.text(); }

bool WaitUntilAddingEnds() {
  return testsupport::WaitUntil([] { return !playlist::Scanning() && !playlist::ReadingTitles(); });
}

namespace {

struct Watch {
  const char* className;
  const char* caption;
  void (*onWindow)(HWND);
  bool seen;
};
Watch* g_watch = nullptr;

// EnumWindows callback: TRUE goes on to the next window, FALSE stops the walk after the match is
// written through `found`. A null class or caption in the Watch matches any window. Names are cut
// at 63 or 255 characters, so a longer caption never matches.
BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM found) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != GetCurrentProcessId() || !IsWindowVisible(hwnd)) return TRUE;
  wchar_t cls[64] = {}, caption[256] = {};
  GetClassNameW(hwnd, cls, 64);
  GetWindowTextW(hwnd, caption, 256);
  if (g_watch->className && text::Utf8(cls) != g_watch->className) return TRUE;
  if (g_watch->caption && text::Utf8(caption) != g_watch->caption) return TRUE;
  *reinterpret_cast<HWND*>(found) = hwnd;
  return FALSE;
}

// Once `seen` is set, later ticks return at once, so onWindow runs at most once per
// WhileWindowAppears.
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (!g_watch || g_watch->seen) return;
  HWND found = nullptr;
  EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&found));
  if (!found) return;
  g_watch->seen = true;
  g_watch->onWindow(found);
}

}  // namespace

bool WhileWindowAppears(const char* className, const char* caption, void (*onWindow)(HWND),
                        void (*action)()) {
  Watch watch{className, caption, onWindow, false};
  g_watch = &watch;
  // A null window and id 0 make a thread timer that fires every 100 ms, and only when this
  // thread's message loop dispatches messages.
  UINT_PTR timer = SetTimer(nullptr, 0, 100, Tick);
  action();
  KillTimer(nullptr, timer);
  // `watch` is a local that ends with this call, so the global must not keep pointing at it.
  g_watch = nullptr;
  return watch.seen;
}

void PlaylistTest::SetUpTestSuite() {
  testsupport::BuildPlayerWindows();
  PlaylistWindow.show();
}

void PlaylistTest::SetUp() {
  ASSERT_TRUE(PlaylistWindow.exists());
  PlaylistRows().deleteAllRows();
  // Row -1 and kNoRowKey mean that no row is playing, so a test never starts with the previous
  // test's current row.
  NowPlaying.row = -1;
  NowPlaying.rowKey = kNoRowKey;
  MainWindow.trackNumberLabel.setText("0/0");
}

void PlaylistTest::TearDown() {
  // Work a test started in the background must not reach into the next test.
  EXPECT_TRUE(WaitUntilAddingEnds());
  // A row played by a test starts the main window's ticks; they must not reach into the
  // next test.
  MainWindow.progressTimer.setPeriod(0);
  MainWindow.spectrumTimer.setPeriod(0);
  // Handles timer and other messages already queued before the rows are deleted, so none of them
  // acts on a list that is gone.
  tk::ProcessPendingMessages();
  PlaylistRows().deleteAllRows();
}

}  // namespace playlisttest
