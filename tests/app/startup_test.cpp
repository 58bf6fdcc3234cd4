// The real player started as a user starts it: first start, stored settings, docking,
// show/hide, the right-button menu and closing.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/player_driver.h"
#include "tests/support/wav_fixture.h"
#include "toolkit/image_button.h"

namespace {

using testsupport::PlayerProcess;
using testsupport::ReadIni;
using testsupport::WaitUntil;
using testsupport::WindowText;
namespace main_window = testsupport::main_window;

// Generous: the machine may be busy with other builds while the suite runs.
constexpr DWORD kWait = 30000;

void ClickClose(PlayerProcess& p) {
  HWND close = p.control(main_window::kCloseButton);
  ASSERT_NE(close, nullptr);
  PostMessageA(close, BM_CLICK, 0, 0);
}

TEST(Startup, FirstStartShowsTheMainWindowWithDefaultsAndClosesWithExitCodeZero) {
  PlayerProcess p;
  ASSERT_TRUE(p.start());
  HWND main = p.mainWindow();
  RECT r = testsupport::WindowRectOf(main);
  EXPECT_EQ(r.left, 50);
  EXPECT_EQ(r.top, 50);
  EXPECT_EQ(r.right - r.left, 300);
  EXPECT_EQ(r.bottom - r.top, 165);
  EXPECT_EQ(WindowText(main), "Lyrafen");
  // Borderless, with its own taskbar button.
  LONG style = GetWindowLongA(main, GWL_STYLE);
  EXPECT_FALSE(style & WS_CAPTION);
  EXPECT_FALSE(GetWindowLongA(main, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);

  namespace m = main_window;
  // Each control is found by its role, not by the caption it should show: by its place,
  // and where two buttons share one (play and pause, show and hide the list, mute and
  // unmute) by which of them a first start shows. Then its caption is compared.
  const auto byRole = [&](const testsupport::ControlPlace& place, bool shown) {
    std::vector<HWND> atPlace, inState;
    for (HWND c = GetWindow(main, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      const RECT cr = testsupport::RectInParent(c);
      if (cr.left != place.x || cr.top != place.y) continue;
      atPlace.push_back(c);
      if ((IsWindowVisible(c) != 0) == shown) inState.push_back(c);
    }
    if (atPlace.size() == 1) return atPlace[0];
    // Of two at one place exactly one shows.
    return inState.size() == 1 && atPlace.size() == 2 ? inState[0] : nullptr;
  };
  const struct {
    const testsupport::ControlPlace& place;
    const char* labelText;
    bool visible;
  } controls[] = {
      {m::kTitleLabel, "Lyrafen", true},        {m::kTrackNumberLabel, "0/0", true},
      {m::kElapsedTimeLabel, "00:00", true},    {m::kPlayModeLabel, "全部循环", true},
      {m::kPlayStateLabel, "状态:停止", true},  {m::kPreviousButton, nullptr, true},
      {m::kPlayButton, nullptr, true},          {m::kPauseButton, nullptr, false},
      {m::kNextButton, nullptr, true},          {m::kShowPlaylistButton, nullptr, true},
      {m::kHidePlaylistButton, nullptr, false}, {m::kMuteButton, nullptr, true},
      {m::kUnmuteButton, nullptr, false},       {m::kMinimizeButton, nullptr, true},
      {m::kCloseButton, nullptr, true},
  };
  for (const auto& c : controls) {
    const std::string text = c.labelText ? c.labelText : c.place.text;
    HWND h = byRole(c.place, c.visible);
    ASSERT_NE(h, nullptr) << "no control, or not one alone, at " << c.place.x << "," << c.place.y
                          << " for " << text;
    EXPECT_EQ(WindowText(h), text);
    EXPECT_EQ(IsWindowVisible(h) != 0, c.visible) << text;
  }

  // The playlist window exists, hidden, already docked under the main window.
  HWND list = p.playlistWindow();
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(IsWindowVisible(list));
  RECT lr = testsupport::WindowRectOf(list);
  EXPECT_EQ(lr.left, 50);
  EXPECT_EQ(lr.top, 215);
  EXPECT_EQ(lr.right - lr.left, 300);
  EXPECT_EQ(lr.bottom - lr.top, 165);

  ClickClose(p);
  EXPECT_EQ(p.waitForExit(kWait), 0);
  // Start-up writes the mode and the volume back; the playlist choice was never made.
  std::string ini = p.file("配置文件.ini");
  EXPECT_EQ(ReadIni(ini, "播放模式"), "全部循环");
  EXPECT_EQ(ReadIni(ini, "音量大小"), "100");
  EXPECT_EQ(ReadIni(ini, "显示列表"), "");
}

TEST(Startup, StoredSettingsAreReadBack) {
  PlayerProcess p;
  // A hand-made GBK settings file, as an earlier run or a user would leave it.
  ASSERT_TRUE(testsupport::WriteFileBytes(
      p.file("配置文件.ini"), testsupport::Gbk("[配置设置]\r\n播放模式=单曲循环\r\n背景颜色=255\r\n"
                                               "字体颜色=65280\r\n显示列表=是\r\n")));
  ASSERT_TRUE(p.start());
  EXPECT_EQ(WindowText(p.control(main_window::kPlayModeLabel)), "单曲循环");
  HWND list = p.playlistWindow();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(list) != 0; }, kWait));
  EXPECT_TRUE(IsWindowVisible(p.control(main_window::kHidePlaylistButton)));
  EXPECT_FALSE(IsWindowVisible(p.control(main_window::kShowPlaylistButton)));
  ClickClose(p);
  EXPECT_EQ(p.waitForExit(kWait), 0);
}

TEST(Startup, GarbageSettingsGiveDefaultsWithoutACrash) {
  PlayerProcess p;
  std::string junk =
      testsupport::Gbk("[配置设置]\r\n显示列表=\r\n背景颜色=abc\r\n音量大小=") + "\xff\xfe\r\n";
  junk += std::string(70000, 'z') + "\r\n\x01\x02=\r\n[[[\r\n";
  ASSERT_TRUE(testsupport::WriteFileBytes(p.file("配置文件.ini"), junk));
  ASSERT_TRUE(p.start());
  EXPECT_FALSE(IsWindowVisible(p.playlistWindow()));
  EXPECT_EQ(WindowText(p.control(main_window::kPlayModeLabel)), "全部循环");
  ClickClose(p);
  EXPECT_EQ(p.waitForExit(kWait), 0);
}

TEST(Startup, ThePlaylistWindowFollowsTheMainWindowAndShowHideIsStored) {
  PlayerProcess p;
  ASSERT_TRUE(p.start());
  HWND main = p.mainWindow();
  HWND list = p.playlistWindow();
  ASSERT_NE(list, nullptr);

  // Moving while hidden still docks it, so showing it later puts it right below.
  SetWindowPos(main, nullptr, 200, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(WaitUntil(
      [&] {
        RECT r = testsupport::WindowRectOf(list);
        return r.left == 200 && r.top == 285;
      },
      kWait));

  PostMessageA(p.control(main_window::kShowPlaylistButton), BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(list) != 0; }, kWait));
  EXPECT_TRUE(
      WaitUntil([&] { return ReadIni(p.file("配置文件.ini"), "显示列表") == "是"; }, kWait));
  EXPECT_TRUE(IsWindowVisible(p.control(main_window::kHidePlaylistButton)));
  EXPECT_FALSE(IsWindowVisible(p.control(main_window::kShowPlaylistButton)));

  PostMessageA(p.control(main_window::kHidePlaylistButton), BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(list); }, kWait));
  EXPECT_TRUE(
      WaitUntil([&] { return ReadIni(p.file("配置文件.ini"), "显示列表") == "否"; }, kWait));
  EXPECT_TRUE(IsWindowVisible(p.control(main_window::kShowPlaylistButton)));

  ClickClose(p);
  EXPECT_EQ(p.waitForExit(kWait), 0);
}

TEST(Startup, TheRightButtonMenuOpensTheSettingsWindowOnce) {
  PlayerProcess p;
  ASSERT_TRUE(p.start());
  HWND main = p.mainWindow();
  // The menu itself is the subject here, so it is opened and picked from as a user does,
  // each time once the activation has settled (the start-up's, then the one the settings
  // window took).
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_NE(p.settledForeground(), nullptr);
    // Release the right button over an empty spot, then pick the menu's only item.
    PostMessageA(main, WM_RBUTTONUP, 0, MAKELPARAM(150, 95));
    ASSERT_TRUE(WaitUntil(
        [&] {
          for (HWND h : testsupport::TopLevelWindowsOf(p.pid())) {
            char cls[32] = {};
            GetClassNameA(h, cls, sizeof cls);
            if (std::string(cls) == "#32768" && IsWindowVisible(h)) return true;
          }
          return false;
        },
        kWait));
    PostMessageA(main, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageA(main, WM_KEYDOWN, VK_RETURN, 0);
    HWND settings = p.waitForTopLevel("设置选项", kWait);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(settings) != 0; }, kWait));
    // 300 × 180 with its frame and title bar.
    RECT outer = testsupport::WindowRectOf(settings);
    EXPECT_EQ(outer.right - outer.left, 300);
    EXPECT_EQ(outer.bottom - outer.top, 180);
  }
  int count = 0;
  for (HWND h : testsupport::TopLevelWindowsOf(p.pid()))
    if (WindowText(h) == "设置选项") ++count;
  EXPECT_EQ(count, 1);
  ClickClose(p);
  EXPECT_EQ(p.waitForExit(kWait), 0);
}

}  // namespace

namespace {

// A program folder whose name the system's code page cannot spell: the skin is found
// there, a file named in other scripts plays, and the settings and the playlist are kept
// there.
TEST(Startup, AProgramFolderOfAnyNameHoldsTheSkinSettingsAndPlaylist) {
  PlayerProcess p("Jörg Музыка 음악");
  const std::string song = p.file("Мёртвые 봄날.wav");
  ASSERT_TRUE(testsupport::WriteToneWav(song, 20));
  ASSERT_TRUE(p.start("\"" + song + "\""));
  HWND play = p.control(main_window::kPlayButton);
  ASSERT_NE(play, nullptr);
  DWORD_PTR held = 0;
  EXPECT_TRUE(
      SendMessageTimeoutW(play, tk::ImageButton::kImagesQuery, 0, 0, SMTO_NORMAL, kWait, &held));
  EXPECT_NE(held & 2, 0u) << "the skin's play button image is missing";
  EXPECT_TRUE(WaitUntil(
      [&] { return WindowText(p.control(main_window::kPlayStateLabel)) == "状态:播放"; }, kWait));
  EXPECT_TRUE(WaitUntil(
      [&] { return WindowText(p.control(main_window::kElapsedTimeLabel)) != "00:00"; }, kWait));
  ClickClose(p);
  EXPECT_EQ(p.waitForExit(kWait), 0);
  EXPECT_EQ(ReadIni(p.file("配置文件.ini"), "音量大小"), "100");
  EXPECT_TRUE(testsupport::FileExists(p.file("播放列表.pl")));
}

}  // namespace
