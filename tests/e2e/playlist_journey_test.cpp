// A user fills the playlist by dropping a folder and a file, removes a row, quits,
// finds everything again at the next start, clears the list, and starts empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/e2e/e2e_helpers.h"
#include "tests/support/wav_fixture.h"

namespace {

using namespace e2e;
using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WaitUntil;

std::string Name(const std::vector<std::string>& row) { return row[1]; }

TEST(PlaylistJourney, DropRemoveQuitRestartClear) {
  TempDir music;
  CreateDirectoryA(music.file("sub").c_str(), nullptr);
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
  EXPECT_EQ(ReadFileBytes(p.file("播放列表.pl")), expected);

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

}  // namespace
