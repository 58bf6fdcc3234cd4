// A user closes the player and starts it again: the track, the place in it, whether it
// played and where the windows were come back, unless a file was given to open or
// resuming is turned off; a window place that is on no monitor any more is not used.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/e2e/e2e_helpers.h"
#include "tests/support/stream_probe.h"

namespace {

using namespace e2e;
using testsupport::ReadIni;
using testsupport::WaitUntil;
using testsupport::WindowText;

struct Songs : ToneFolder {
  Songs() : ToneFolder({"one.wav", "two.wav", "three.wav"}, 60.0) {}
  // The playlist file as the player writes it.
  std::string playlistFile() const {
    std::string text;
    for (const std::string& path : paths)
      text += path.substr(path.rfind('\\') + 1) + "|" + path + "\r\n";
    return text;
  }
};

std::string Caption(PlayerProcess& p) { return WindowText(p.mainWindow()); }
std::string Ini(PlayerProcess& p, const char* key) { return ReadIni(p.file("配置文件.ini"), key); }
bool At(HWND window, int left, int top) {
  RECT r = testsupport::WindowRectOf(window);
  return r.left == left && r.top == top;
}

TEST(ResumeJourney, TheTrackItsPlaceAndTheWindowsComeBackAfterARestart) {
  Songs songs;
  PlayerProcess p;
  // Reads the stream inside the player: where it really starts after the restart.
  ASSERT_TRUE(testsupport::InstallStreamProbe(p));
  ASSERT_TRUE(StartWithFiles(p, songs.paths));
  ASSERT_TRUE(testsupport::SelectListRow(PlaylistList(p), 1));
  PostMessageA(PlaylistList(p), WM_KEYDOWN, VK_RETURN, 0);
  ASSERT_TRUE(
      WaitUntil([&] { return LabelAt(p, main_window::kTrackNumberLabel) == "3/2"; }, kWait));
  for (int i = 0; i < 4; ++i) PostMessageA(p.mainWindow(), WM_KEYDOWN, VK_RIGHT, 0);
  ASSERT_TRUE(WaitUntil([&] { return Elapsed(p) >= 20; }, kWait));
  SetWindowPos(p.mainWindow(), nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ASSERT_TRUE(WaitUntil([&] { return At(p.playlistWindow(), 300, 365); }, kWait));

  // Playing, then paused: each comes back as it was left.
  for (const bool playing : {true, false}) {
    SCOPED_TRACE(playing ? "playing" : "paused");
    ASSERT_EQ(Close(p), 0);
    EXPECT_EQ(Ini(p, "上次曲目"), "1");
    EXPECT_EQ(Ini(p, "上次播放中"), playing ? "是" : "否");
    EXPECT_EQ(Ini(p, "主窗口位置"), "300,200");
    EXPECT_EQ(Ini(p, "列表窗口位置"), "300,365");
    const double saved = std::atof(Ini(p, "上次位置").c_str());
    EXPECT_GE(saved, 20.0);
    // What was there before stays as it was.
    EXPECT_EQ(Ini(p, "播放模式"), "全部循环");
    EXPECT_EQ(Ini(p, "音量大小"), "100");

    ASSERT_TRUE(p.start());
    EXPECT_TRUE(At(p.mainWindow(), 300, 200));
    EXPECT_TRUE(At(p.playlistWindow(), 300, 365));
    ASSERT_TRUE(WaitUntil([&] { return Caption(p) == (playing ? kPlaying : kPaused); }, kWait));
    EXPECT_EQ(LabelAt(p, main_window::kTrackNumberLabel), "3/2");
    EXPECT_EQ(testsupport::SelectedRowOf(PlaylistList(p)), 1);
    // The stream itself starts at the place left, read as soon as the player shows it: a
    // track started from 0 would be seconds short of it (however long it then plays).
    const double heard = StreamSeconds(p);
    EXPECT_GE(heard, saved - 0.1) << "the stream did not start at the saved place";
    if (!playing) {
      EXPECT_NEAR(heard, saved, 0.1) << "paused, it stays where it was left";
    }
    // The label shows it too (whole seconds; playing, a tick may pass).
    EXPECT_TRUE(WaitUntil(
        [&] {
          const int shown = Elapsed(p);
          return shown >= static_cast<int>(saved) - 1 && shown <= static_cast<int>(saved) + 2;
        },
        kWait));
    if (playing) {
      PostMessageA(p.mainWindow(), WM_KEYDOWN, VK_SPACE, 0);
      ASSERT_TRUE(WaitUntil([&] { return Caption(p) == kPaused; }, kWait));
    }
  }
  EXPECT_EQ(Close(p), 0);
}

TEST(ResumeJourney, StoredChoicesAtStart) {
  const struct {
    const char* what;
    const char* settings;
    const char* argument;  // 0: none; else the index of the song to give
    const char* caption;
    const char* counter;
    int selected;
    int left, top;
  } cases[] = {
      {"playing row resumes", "上次曲目=2\r\n上次位置=12.5\r\n上次播放中=是\r\n", nullptr, kPlaying,
       "3/3", 2, 50, 50},
      {"stopped row is only selected", "上次曲目=2\r\n上次位置=0\r\n上次播放中=否\r\n", nullptr,
       kStopped, "0/0", 2, 50, 50},
      {"resuming turned off",
       "恢复播放=否\r\n上次曲目=2\r\n上次位置=12.5\r\n上次播放中=是\r\n主窗口位置=400,300\r\n",
       nullptr, kStopped, "0/0", 0, 50, 50},
      {"a row no longer listed", "上次曲目=7\r\n上次位置=12.5\r\n上次播放中=是\r\n", nullptr,
       kStopped, "0/0", 0, 50, 50},
      {"the command line's file wins", "上次曲目=2\r\n上次位置=12.5\r\n上次播放中=是\r\n", "0",
       kPlaying, "3/1", 0, 50, 50},
      {"a place on a monitor", "主窗口位置=400,300\r\n", nullptr, kStopped, "0/0", 0, 400, 300},
      {"a place on no monitor", "主窗口位置=-5000,-5000\r\n", nullptr, kStopped, "0/0", 0, 50, 50},
      {"a place far past the screen", "主窗口位置=2147483600,20\r\n", nullptr, kStopped, "0/0", 0,
       50, 50},
      {"a damaged place", "主窗口位置=400;300\r\n", nullptr, kStopped, "0/0", 0, 50, 50},
  };
  Songs songs;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerProcess p;
    ASSERT_TRUE(testsupport::InstallStreamProbe(p));
    ASSERT_TRUE(
        testsupport::WriteFileBytes(p.file("播放列表.pl"), testsupport::Gbk(songs.playlistFile())));
    ASSERT_TRUE(testsupport::WriteFileBytes(
        p.file("配置文件.ini"), testsupport::Gbk(std::string("[配置设置]\r\n") + c.settings)));
    const std::string argument = c.argument ? "\"" + songs.paths[std::atoi(c.argument)] + "\"" : "";
    ASSERT_TRUE(p.start(argument));
    ASSERT_TRUE(WaitForRowCount(p, 3));
    EXPECT_TRUE(WaitUntil(
        [&] {
          return Caption(p) == c.caption && LabelAt(p, main_window::kTrackNumberLabel) == c.counter;
        },
        kWait))
        << Caption(p) << " " << LabelAt(p, main_window::kTrackNumberLabel);
    EXPECT_EQ(testsupport::SelectedRowOf(PlaylistList(p)), c.selected);
    EXPECT_TRUE(At(p.mainWindow(), c.left, c.top));
    EXPECT_TRUE(At(p.playlistWindow(), c.left, c.top + 165));
    // Playing from the stored place (12.5 s), read in the stream as soon as it shows; the
    // file given on the command line from its start.
    if (std::string(c.caption) == kPlaying) {
      const double heard = StreamSeconds(p);
      if (c.argument) {
        EXPECT_GE(heard, 0.0);
        EXPECT_LT(heard, 12.5) << "the given file started at the stored place";
      } else {
        EXPECT_GE(heard, 12.4) << "the stored place was not used";
      }
    }
    EXPECT_EQ(Close(p), 0);
  }
}

}  // namespace
