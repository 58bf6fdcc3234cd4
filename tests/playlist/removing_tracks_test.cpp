// Rows leaving the real list: the selected row by menu or Delete key, or all of them.
#include <windows.h>

#include "forms/main_window_form.h"
#include "playlist/removing_tracks.h"
#include "state/now_playing.h"
#include "state/paths.h"
#include "tests/playlist/playlist_fixture.h"
#include "text/utf8.h"

namespace playlisttest {
namespace {

// Text of the last non-empty Static child found in the message box. It is a global because the
// enumeration callback is given no context (its LPARAM is 0). Each case clears it first, so a box
// that never appears leaves it empty and fails the text check.
std::string g_boxText;

// Runs once for each child of the box. It keeps the caption of the last Static child that has any
// text, converted to UTF-8, and returns TRUE so the enumeration visits every child. A caption
// longer than the 255-character buffer is cut short.
BOOL CALLBACK ReadStatic(HWND child, LPARAM) {
  wchar_t cls[32] = {}, caption[256] = {};
  GetClassNameW(child, cls, 32);
  GetWindowTextW(child, caption, 256);
  if (std::wstring(cls) == L"Static" && caption[0]) g_boxText = text::Utf8(caption);
  return TRUE;
}

void ReadAndClose(HWND box) {
  EnumChildWindows(box, ReadStatic, 0);
  // The text is read first; IDOK is then posted so the modal box ends and the call that opened it
  // can return.
  PostMessageA(box, WM_COMMAND, IDOK, 0);
}

TEST_F(PlaylistTest, RemovingWithNothingSelectedOnlyTellsTheUser) {
  // Both an empty list and a three-row list must show the same message. In both, the row count,
  // the current row and the counter label must stay exactly as they were set here.
  for (int rows : {0, 3}) {
    SCOPED_TRACE(rows);
    PlaylistRows().deleteAllRows();
    AppendNumberedRows(rows);
    SetSelectedRow(-1);
    NowPlaying.row = 1;  // track number 2
    MainWindow.trackNumberLabel.setText("3/2");
    g_boxText.clear();
    // Passes when a dialog-class window with this title appears while RemoveSelectedEntry runs;
    // ReadAndClose reads its text and dismisses it.
    EXPECT_TRUE(WhileWindowAppears("#32770", "请选择项目", ReadAndClose, RemoveSelectedEntry));
    EXPECT_EQ(g_boxText, "请选择要移出列表的项目！");
    EXPECT_EQ(EntryCount(), rows);
    EXPECT_EQ(NowPlaying.row + 1, 2);
    EXPECT_EQ(CounterLabel(), "3/2");
  }
}

// current is the 1-based number of the current track (0 sets NowPlaying.row to -1, so nothing has
// started). removed is the 0-based row deleted, counter is the expected "rows/current" label, and
// selected is the row left selected (-1 for none).
struct RemoveCase {
  int current, removed;
  const char* counter;
  int selected;
};

TEST_F(PlaylistTest, RemovingKeepsTheCurrentTrackNumberOnItsRow) {
  const std::vector<RemoveCase> cases = {
      {5, 4, "9/0", 4},   // the current track's own row
      {5, 1, "9/4", 1},   // a row above it
      {5, 7, "9/5", 7},   // a row below it
      {0, 3, "9/0", 3},   // nothing started yet
      {5, 9, "9/5", -1},  // the last row: nothing left selected
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.counter);
    PlaylistRows().deleteAllRows();
    AppendNumberedRows(10);
    NowPlaying.row = c.current - 1;
    SetSelectedRow(c.removed);
    RemoveSelectedEntry();
    EXPECT_EQ(CounterLabel(), c.counter);
    EXPECT_EQ(SelectedRow(), c.selected);
    std::vector<Row> rows = AllRows();
    ASSERT_EQ(rows.size(), 9u);
    for (int i = 0; i < 9; ++i) {
      // Rows before the removed one keep their file; from it onward each row shows the next file.
      // Example: removed 4, i 4 gives original 6, so the row numbered "5" holds "6.mp3".
      int original = i < c.removed ? i + 1 : i + 2;
      EXPECT_EQ(rows[i], (Row{std::to_string(i + 1), std::to_string(original) + ".mp3",
                              "C:\\Music\\" + std::to_string(original) + ".mp3"}));
    }
  }
  // In a one-row list, whether or not a track is current, removing the only row leaves the counter
  // at "0/0".
  for (int current : {0, 1}) {
    PlaylistRows().deleteAllRows();
    AppendNumberedRows(1);
    NowPlaying.row = current - 1;
    SetSelectedRow(0);
    RemoveSelectedEntry();
    EXPECT_EQ(CounterLabel(), "0/0");
  }
}

TEST_F(PlaylistTest, DeleteKeyRemovesTheSelectedRowAndOtherKeysDoNot) {
  AppendNumberedRows(4);
  HWND list = PlaylistRows().handle();
  SetSelectedRow(1);
  // Neither a letter nor the space key removes anything; only VK_DELETE does.
  SendMessageA(list, WM_KEYDOWN, 'A', 0);
  SendMessageA(list, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(EntryCount(), 4);
  SendMessageA(list, WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(EntryCount(), 3);
  // Row 1 ("2.mp3") is gone, so "3.mp3" moves up into row 1.
  EXPECT_EQ(ReadEntry(1).SongName, "3.mp3");
  EXPECT_EQ(CounterLabel(), "3/0");
}

TEST_F(PlaylistTest, ClearingEmptiesTheListAndDeletesTheFile) {
  AppendNumberedRows(10);
  ASSERT_TRUE(testsupport::WriteFileBytes(PlaylistFile, "a|b\r\n"));
  NowPlaying.row = 2;  // track number 3
  MainWindow.trackNumberLabel.setText("10/3");
  ClearPlaylist();
  EXPECT_EQ(EntryCount(), 0);
  EXPECT_FALSE(testsupport::FileExists(PlaylistFile));
  // Clearing empties the list but leaves the counter label and the current row untouched.
  EXPECT_EQ(CounterLabel(), "10/3");
  EXPECT_EQ(NowPlaying.row + 1, 3);
  // With no rows and no file, the second clear must still leave an empty list and raise nothing to
  // answer.
  ClearPlaylist();  // no file and no rows: nothing to report
  EXPECT_EQ(EntryCount(), 0);
}

}  // namespace
}  // namespace playlisttest
