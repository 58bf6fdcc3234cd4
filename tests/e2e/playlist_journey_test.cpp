// A user fills the playlist by dropping a folder and a file, removes a row, quits,
// finds everything again at the next start, clears the list, and starts empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/e2e/e2e_helpers.h"
#include "tests/support/wav_fixture.h"
#include "text/utf8.h"
// After windows.h, which the helpers bring.
#include <commctrl.h>

namespace {

using namespace e2e;
using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WaitUntil;

std::string Name(const std::vector<std::string>& row) { return row[1]; }

TEST(PlaylistJourney, DropRemoveQuitRestartClear) {
  TempDir music;
  CreateDirectoryW(text::Wide(music.file("sub")).c_str(), nullptr);
  for (const char* name : {"a.wav", "B.WAV", "晴天.wav"})
    ASSERT_TRUE(testsupport::WriteToneWav(music.file(name), 0.2));
  ASSERT_TRUE(testsupport::WriteFileBytes(music.file("notes.txt"), "not music"));
  ASSERT_TRUE(testsupport::WriteToneWav(music.file("sub\\d.wav"), 0.2));
  std::string loose = music.file("notes.txt");

  PlayerProcess p;
  ASSERT_TRUE(p.start());
  ASSERT_TRUE(testsupport::DropFiles(p.mainWindow(), {music.path(), loose}));
  ASSERT_TRUE(WaitForRowCount(p, 5));

  auto rows = Rows(p);
  // The folder's own audio files first (in listing order), then its subfolder, then the
  // dropped file, which is added whatever its kind.
  std::set<std::string> top{Name(rows[0]), Name(rows[1]), Name(rows[2])};
  EXPECT_EQ(top, (std::set<std::string>{"a.wav", "B.WAV", "晴天.wav"}));
  EXPECT_EQ(Name(rows[3]), "d.wav");
  EXPECT_EQ(rows[3][2], music.file("sub\\d.wav"));
  EXPECT_EQ(Name(rows[4]), "notes.txt");
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i][0], std::to_string(i + 1));
  EXPECT_EQ(testsupport::SelectedRowOf(PlaylistList(p)), 0);

  // Show the list, select the second row and press Delete.
  Click(MainButton(p, main_window::kShowPlaylistButton));
  HWND list = PlaylistList(p);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(p.playlistWindow()) != 0; }, kWait));
  std::string removed = rows[1][2];
  ASSERT_TRUE(testsupport::SelectListRow(list, 1));
  PostMessageA(list, WM_KEYDOWN, VK_DELETE, 0);
  ASSERT_TRUE(WaitForRowCount(p, 4));
  EXPECT_EQ(LabelAt(p, main_window::kTrackNumberLabel), "4/0");
  rows = Rows(p);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i][0], std::to_string(i + 1));
    EXPECT_NE(rows[i][2], removed);
  }

  ASSERT_EQ(Close(p), 0);
  std::string expected;
  for (const auto& r : rows) expected += r[1] + "|" + r[2] + "\r\n";
  EXPECT_EQ(ReadFileBytes(p.file("播放列表.pl")), testsupport::Gbk(expected));

  // Everything is back at the next start, including the visible list.
  ASSERT_TRUE(p.start());
  ASSERT_TRUE(WaitForRowCount(p, 4));
  EXPECT_EQ(Rows(p), rows);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(p.playlistWindow()) != 0; }, kWait));

  // "清空列表" is the fourth item; the arrow keys pass over the separator.
  HWND window = p.playlistWindow();
  ASSERT_TRUE(PickFromPopupMenu(p, PlaylistList(p), window, 60, 100, 4));
  ASSERT_TRUE(WaitForRowCount(p, 0));
  EXPECT_TRUE(WaitUntil([&] { return !testsupport::FileExists(p.file("播放列表.pl")); }, kWait));
  ASSERT_EQ(Close(p), 0);

  ASSERT_TRUE(p.start());
  EXPECT_TRUE(WaitForRowCount(p, 0));
  ASSERT_EQ(Close(p), 0);
}

// Several rows selected go at once; rows dragged move; the current track stays current.
TEST(PlaylistJourney, SelectedRowsAreRemovedAndDraggedWhileTheCurrentTrackStaysCurrent) {
  TempDir songs;
  std::vector<std::string> paths;
  for (const char* name : {"r0.wav", "r1.wav", "r2.wav", "r3.wav", "r4.wav", "r5.wav"}) {
    paths.push_back(songs.file(name));
    ASSERT_TRUE(testsupport::WriteToneWav(paths.back(), 30.0, 440.0));
  }
  PlayerProcess p;
  ASSERT_TRUE(p.start());
  ASSERT_TRUE(testsupport::DropFiles(p.mainWindow(), paths));
  ASSERT_TRUE(WaitForRowCount(p, 6));
  HWND list = PlaylistList(p);
  auto names = [&] {
    std::string all;
    for (const auto& row : Rows(p)) all += row[1].substr(0, 2) + " ";
    return all;
  };
  // r3 plays.
  ASSERT_TRUE(testsupport::SelectListRow(list, 3));
  PostMessageA(list, WM_KEYDOWN, VK_RETURN, 0);
  ASSERT_TRUE(
      WaitUntil([&] { return LabelAt(p, main_window::kTrackNumberLabel) == "6/4"; }, kWait));

  // Ctrl-clicks add rows 0 and 2 to a selection of row 0; Delete removes both.
  auto clickRow = [&](int row, WPARAM keys) {
    const RECT r = testsupport::ListRowRect(list, row);
    const LPARAM at = MAKELPARAM(r.left + 40, (r.top + r.bottom) / 2);
    PostMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
    PostMessageA(list, WM_LBUTTONUP, keys, at);
  };
  ASSERT_TRUE(testsupport::SelectListRow(list, 0));
  clickRow(0, 0);
  clickRow(2, MK_CONTROL);
  ASSERT_TRUE(
      WaitUntil([&] { return SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0) == 2; }, kWait));
  PostMessageA(list, WM_KEYDOWN, VK_DELETE, 0);
  ASSERT_TRUE(WaitForRowCount(p, 4));
  EXPECT_EQ(names(), "r1 r3 r4 r5 ");
  EXPECT_EQ(LabelAt(p, main_window::kTrackNumberLabel), "4/2");

  // Shift-click selects a range: r4 and r5, dragged to the top.
  clickRow(2, 0);
  clickRow(3, MK_SHIFT);
  ASSERT_TRUE(
      WaitUntil([&] { return SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0) == 2; }, kWait));
  auto drag = [&](int from, int to) {
    const RECT a = testsupport::ListRowRect(list, from);
    const RECT b = testsupport::ListRowRect(list, to);
    const int x = a.left + 40;
    PostMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, (a.top + a.bottom) / 2));
    for (int y = (a.top + a.bottom) / 2; y != (b.top + b.bottom) / 2; y += (b.top > a.top ? 1 : -1))
      PostMessageA(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageA(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, (b.top + b.bottom) / 2));
    PostMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(x, (b.top + b.bottom) / 2));
  };
  drag(3, 0);
  EXPECT_TRUE(WaitUntil([&] { return names() == "r4 r5 r1 r3 "; }, kWait)) << names();
  // The track playing, r3, is now the fourth row.
  EXPECT_TRUE(
      WaitUntil([&] { return LabelAt(p, main_window::kTrackNumberLabel) == "4/4"; }, kWait));
  // Dragged down over the playing row, a row lands below the row it is let go on, and the
  // playing row moves up.
  clickRow(0, 0);
  drag(0, 3);
  EXPECT_TRUE(WaitUntil([&] { return names() == "r5 r1 r3 r4 "; }, kWait)) << names();
  EXPECT_TRUE(
      WaitUntil([&] { return LabelAt(p, main_window::kTrackNumberLabel) == "4/3"; }, kWait));
  // And the next track is the one after it now.
  PostMessageA(MainButton(p, main_window::kNextButton), BM_CLICK, 0, 0);
  EXPECT_TRUE(
      WaitUntil([&] { return LabelAt(p, main_window::kTrackNumberLabel) == "4/4"; }, kWait));
  EXPECT_EQ(Close(p), 0);
}

}  // namespace
