// The real Lyrafen.exe driven from another process: start-up shows the stored play mode
// and volume and writes them back, muting survives no restart, a double-click in the
// playlist plays the row, and rows of one format play on as one stream.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <vector>

#include "tests/support/player_driver.h"
#include "tests/support/screenshot.h"
#include "tests/support/stream_probe.h"

namespace {

using testsupport::ControlPlace;
using testsupport::PlayerProcess;
using testsupport::ReadIni;
using testsupport::WaitUntil;
using testsupport::WindowText;
namespace main_window = testsupport::main_window;

constexpr DWORD kWait = 30000;  // generous: the suite may share the machine with builds

std::string Fixture(const std::string& name) {
  return testsupport::BinaryDir() + "\\fixtures\\playback\\" + name;
}

// Children of the main window at a place, whatever their captions and widths, from the top
// of the z-order down.
std::vector<HWND> ChildrenAt(HWND main, const ControlPlace& place) {
  std::vector<HWND> found;
  for (HWND h = GetWindow(main, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    RECT r = testsupport::RectInParent(h);
    if (r.left == place.x && r.top == place.y) found.push_back(h);
  }
  return found;
}

std::vector<bool> Visible(const std::vector<HWND>& windows) {
  std::vector<bool> v;
  for (HWND h : windows) v.push_back(IsWindowVisible(h) != 0);
  return v;
}

void Close(PlayerProcess& p) {
  PostMessageA(p.control(main_window::kCloseButton), BM_CLICK, 0, 0);
  EXPECT_EQ(p.waitForExit(kWait), 0);
}

TEST(PlayerStart, ShowsTheStoredModeAndVolumeAndWritesThemBack) {
  const struct {
    const char* mode;
    const char* volume;
    // Left place: 循环钮1, 循环钮2, 单曲钮; right place: 随机钮1, 随机钮2.
    std::vector<bool> left, right;
    const char* storedVolume;
    int fillWidth;
  } cases[] = {
      {nullptr, nullptr, {true, false, false}, {false, true}, "100", 51},
      {"单曲循环", "75", {false, false, true}, {false, true}, "74", 38},
      {"随机循环", "100", {false, true, false}, {true, false}, "100", 51},
      {"全部循环", "0", {true, false, false}, {false, true}, "0", 1},
      // An unknown mode is shown as it is, with no mode button at all.
      {"乱序", "41", {false, false, false}, {false, false}, "40", 21},
      // A hand-edited volume beyond full scale is held to the bar.
      {"全部循环", "900", {true, false, false}, {false, true}, "100", 51},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode ? c.mode : "first start");
    PlayerProcess p;
    if (c.mode) {
      std::string ini =
          std::string("[配置设置]\r\n播放模式=") + c.mode + "\r\n音量大小=" + c.volume + "\r\n";
      ASSERT_TRUE(testsupport::WriteFileBytes(p.file("配置文件.ini"), testsupport::Gbk(ini)));
    }
    ASSERT_TRUE(p.start());
    HWND main = p.mainWindow();
    EXPECT_EQ(WindowText(p.control(main_window::kPlayModeLabel)), c.mode ? c.mode : "全部循环");
    auto left = ChildrenAt(main, main_window::kLoopModeButton),
         right = ChildrenAt(main, main_window::kShuffleButton);
    ASSERT_EQ(left.size(), 3u);
    ASSERT_EQ(right.size(), 2u);
    EXPECT_EQ(Visible(left), c.left);
    EXPECT_EQ(Visible(right), c.right);
    // The volume bar's fill lies over its track: the topmost visible one at its place.
    int fillWidth = -1;
    for (HWND h : ChildrenAt(main, main_window::kVolumeTrack)) {
      RECT r = testsupport::RectInParent(h);
      if (IsWindowVisible(h) && fillWidth < 0) fillWidth = r.right - r.left;
    }
    EXPECT_EQ(fillWidth, c.fillWidth);
    EXPECT_TRUE(IsWindowVisible(p.control(main_window::kMuteButton)));
    EXPECT_FALSE(IsWindowVisible(p.control(main_window::kUnmuteButton)));
    // Written at start-up, before anything is clicked.
    EXPECT_EQ(ReadIni(p.file("配置文件.ini"), "播放模式"), c.mode ? c.mode : "全部循环");
    EXPECT_EQ(ReadIni(p.file("配置文件.ini"), "音量大小"), c.storedVolume);
    Close(p);
  }
}

TEST(PlayerStart, MuteLastsUntilTheNextStartOnly) {
  PlayerProcess p;
  ASSERT_TRUE(testsupport::WriteFileBytes(p.file("配置文件.ini"),
                                          testsupport::Gbk("[配置设置]\r\n音量大小=60\r\n")));
  ASSERT_TRUE(p.start());
  HWND mute = p.control(main_window::kMuteButton);
  PostMessageA(mute, BM_CLICK, 0, 0);
  HWND unmute = p.control(main_window::kUnmuteButton);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(unmute) != 0; }, kWait));
  EXPECT_FALSE(IsWindowVisible(mute));
  Close(p);
  EXPECT_EQ(ReadIni(p.file("配置文件.ini"), "音量大小"), "60");

  ASSERT_TRUE(p.start());
  EXPECT_TRUE(IsWindowVisible(p.control(main_window::kMuteButton)));
  EXPECT_FALSE(IsWindowVisible(p.control(main_window::kUnmuteButton)));
  EXPECT_EQ(ReadIni(p.file("配置文件.ini"), "音量大小"), "60");
  Close(p);
}

TEST(PlayerPlays, ADoubleClickedRowPlaysAndPauseHolds) {
  PlayerProcess p;
  std::string list;
  for (const char* name : {"一.wav", "二.wav", "三.wav"})
    list += std::string(name) + "|" + Fixture("tone_10s.wav") + "\r\n";
  ASSERT_TRUE(testsupport::WriteFileBytes(p.file("播放列表.pl"), testsupport::Gbk(list)));
  ASSERT_TRUE(testsupport::InstallStreamProbe(p));
  ASSERT_TRUE(p.start());
  HWND main = p.mainWindow();
  HWND listView = FindWindowExA(p.playlistWindow(), nullptr, WC_LISTVIEWA, nullptr);
  ASSERT_NE(listView, nullptr);
  // A double-click on the first row (rows start at the top: the list has no header).
  ASSERT_TRUE(testsupport::SelectListRow(listView, 2));
  PostMessageA(listView, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 6));
  PostMessageA(listView, WM_LBUTTONUP, 0, MAKELPARAM(40, 6));
  PostMessageA(listView, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(40, 6));
  PostMessageA(listView, WM_LBUTTONUP, 0, MAKELPARAM(40, 6));
  EXPECT_TRUE(WaitUntil([&] { return WindowText(main) == "Lyrafen - [正在播放]"; }, kWait));
  EXPECT_EQ(WindowText(p.control(main_window::kTrackNumberLabel)), "3/1");
  EXPECT_EQ(WindowText(p.control(main_window::kTitleLabel)), "正在播放：一.wav     ");
  EXPECT_EQ(WindowText(p.control(main_window::kPlayStateLabel)), "状态:播放");
  // The time runs (a tick delayed on a busy machine may skip a value, so any later one).
  EXPECT_TRUE(WaitUntil(
      [&] {
        const std::string t = WindowText(p.control(main_window::kElapsedTimeLabel));
        return t.size() == 5 && t > "00:00";
      },
      kWait));
  testsupport::SaveWindowScreenshot(main,
                                    testsupport::BinaryDir() + "\\tests\\playback_playing.bmp");

  PostMessageA(p.control(main_window::kPauseButton), BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return WindowText(main) == "Lyrafen - [暂停播放]"; }, kWait));
  const std::string time = WindowText(p.control(main_window::kElapsedTimeLabel));
  // The stream itself stands still, not only the label its stopped timer no longer sets.
  testsupport::StreamProbe probe(p.pid());
  testsupport::StreamVolumeProbe paused{}, now{};
  ASSERT_TRUE(probe.read(&paused));
  ASSERT_EQ(paused.openStreams, 1u);
  EXPECT_TRUE(testsupport::HoldsFor(
      [&] {
        return WindowText(p.control(main_window::kElapsedTimeLabel)) == time && probe.read(&now) &&
               now.positionBytes == paused.positionBytes;
      },
      1500))
      << "at " << now.positionBytes << " bytes, paused at " << paused.positionBytes;
  Close(p);
}

// Three rows of a sine cut into tracks play as one stream: the player's own stream is
// watched from inside its process, and the library tells each change as a join in that
// stream (the output never stopped, so no gap) with the new track counted from its first
// sample and its exact length, while the display moves to the row heard.
TEST(PlayerPlays, RowsOfOneFormatPlayOnInOneStream) {
  PlayerProcess p;
  const int64_t frames[] = {50017, 50016, 429167};
  std::string list;
  for (const char* name : {"join_1.wav", "join_2.wav", "join_3.wav"})
    list += std::string(name) + "|" + Fixture(name) + "\r\n";
  ASSERT_TRUE(testsupport::WriteFileBytes(p.file("播放列表.pl"), list));
  // Resumed paused at the first row's start, so the watch is set before anything is heard.
  ASSERT_TRUE(testsupport::WriteFileBytes(
      p.file("配置文件.ini"),
      testsupport::Gbk(
          "[配置设置]\r\n恢复播放=是\r\n上次曲目=0\r\n上次位置=0.0001\r\n上次播放中=否\r\n")));
  ASSERT_TRUE(testsupport::InstallStreamProbe(p));
  ASSERT_TRUE(p.start());
  HWND main = p.mainWindow();
  ASSERT_TRUE(WaitUntil([&] { return WindowText(main) == "Lyrafen - [暂停播放]"; }, kWait));
  testsupport::StreamProbe probe(p.pid());
  testsupport::StreamVolumeProbe opened{};
  testsupport::StreamEndsProbe ends{};
  ASSERT_TRUE(probe.read(&opened));
  ASSERT_EQ(opened.openStreams, 1u);
  ASSERT_TRUE(probe.watchEnds(&ends));
  ASSERT_EQ(ends.watched, opened.handle);

  PostMessageA(p.control(main_window::kPlayButton), BM_CLICK, 0, 0);
  // Both changes told, and the display on the last row.
  ASSERT_TRUE(WaitUntil(
      [&] {
        return probe.readEnds(&ends) && ends.count >= 2 &&
               WindowText(p.control(main_window::kTrackNumberLabel)) == "3/3";
      },
      kWait))
      << ends.count << " notices, counter "
      << WindowText(p.control(main_window::kTrackNumberLabel));
  for (uint32_t i = 0; i < 2; ++i) {
    const testsupport::StreamEndNotice& n = ends.notices[i];
    SCOPED_TRACE("change " + std::to_string(i + 1));
    EXPECT_EQ(n.handle, opened.handle);
    EXPECT_EQ(n.joined, 1u) << "the stream ended instead: the output stopped between tracks";
    EXPECT_EQ(static_cast<int64_t>(n.lengthBytes), frames[i + 1] * 4) << "the new track's length";
    // Counted from the new track's first sample: told within its first half second, not
    // a count run on from the start of the stream.
    EXPECT_LT(n.positionBytes, 44100u * 4 / 2) << "counted from the new track's first sample";
    // The figure: the output ran on with no gap; the notice came this far into the new track.
    std::printf("change %u: joined, no gap; told %.1f ms into the new track\n", i + 1,
                static_cast<double>(n.positionBytes) / 4 / 44.1);
  }
  testsupport::StreamVolumeProbe now{};
  ASSERT_TRUE(probe.read(&now));
  EXPECT_EQ(now.openStreams, 1u);
  EXPECT_EQ(now.handle, opened.handle) << "the player never opened another stream";
  EXPECT_EQ(WindowText(main), "Lyrafen - [正在播放]");
  // The title scrolls: the whole of it, from wherever it stands now.
  const std::string title = WindowText(p.control(main_window::kTitleLabel));
  EXPECT_NE((title + title).find("正在播放：join_3.wav"), std::string::npos) << title;
  Close(p);
}

}  // namespace
