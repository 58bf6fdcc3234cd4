// The notification-area icon on the player's real windows built in this process: its
// menu's commands as the shell delivers them (WM_COMMAND to the main window), the icon's
// clicks (its registered callback message), the minimise button's choice, and the icon
// put back when the taskbar is made anew.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/tray.h"
#include "forms/main_window_form.h"
#include "forms/playlist_window_form.h"
#include "playback/play_control.h"
#include "playback/track_navigation.h"
#include "state/now_playing.h"
#include "state/settings_store.h"
#include "state/settings_values.h"
#include "tests/playback/playback_fixture.h"
#include "text/utf8.h"

namespace {

using playbacktest::Fixture;
using testsupport::WaitUntil;

class Tray : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testsupport::BuildPlayerWindows();
    // Whether the shell took it depends on the desktop; the player works either way.
    ShowTrayIcon();
  }
  void SetUp() override {
    playbacktest::ResetPlayer();
    NowPlaying.mode = state::PlayMode::LoopAll;  // next and previous go down and up the list
    ShowStoredPlayMode();
    RestoreMainWindow();
  }
  void TearDown() override {
    playbacktest::ResetPlayer();
    RestoreMainWindow();
  }
  static HWND Main() { return MainWindow.handle(); }
  static bool Shown() { return IsWindowVisible(Main()) && !IsIconic(Main()); }
  // WORD 0: the menu's item; THBN_CLICKED: the taskbar thumbnail's button.
  static void Command(int id, WORD from = 0) {
    SendMessageA(Main(), WM_COMMAND, MAKEWPARAM(id, from), 0);
  }
  static void IconEvent(UINT event) {
    SendMessageA(Main(), tray::CallbackMessage(), 1, MAKELPARAM(event, 0));
  }
  testsupport::ProgramFolder folder_;  // a fresh settings file for each test
};

TEST_F(Tray, TheMenusCommandsPlayPauseAndStepThroughTheList) {
  // Three files of their own: the player finds the playing row by its path.
  std::vector<std::pair<std::string, std::string>> rows;
  for (const char* name : {"一", "二", "三"}) {
    const std::string path = folder_.file(std::string(name) + ".wav");
    ASSERT_TRUE(
        CopyFileW(text::Wide(Fixture("tone_10s.wav")).c_str(), text::Wide(path).c_str(), FALSE));
    rows.push_back({name, path});
  }
  playbacktest::FillPlaylist(rows);
  Play(0);
  ASSERT_TRUE(WaitUntil([] { return LiveStreamState() == state::StreamState::Playing; }));
  constexpr WORD kMenu = 0, kThumbnail = 0x1800;  // THBN_CLICKED
  const struct {
    int command;
    WORD from;
    int row;
    state::StreamState state;
  } steps[] = {
      {tray::kNext, kMenu, 1, state::StreamState::Playing},
      {tray::kNext, kThumbnail, 2, state::StreamState::Playing},
      {tray::kPrevious, kMenu, 1, state::StreamState::Playing},
      {tray::kPlayPause, kMenu, 1, state::StreamState::Paused},
      {tray::kPlayPause, kThumbnail, 1, state::StreamState::Playing},
      {tray::kPrevious, kThumbnail, 0, state::StreamState::Playing},
      // An accelerator's code (1) is no menu's: nothing happens.
      {tray::kNext, 1, 0, state::StreamState::Playing},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(testing::Message() << s.command << " from " << s.from);
    Command(s.command, s.from);
    // The row is the command's at once: a wait could see a track end move it on.
    EXPECT_EQ(NowPlaying.row, s.row);
    EXPECT_TRUE(WaitUntil([&] { return LiveStreamState() == s.state; }));
  }
}

TEST_F(Tray, ShowAndAClickOnTheIconBringThePlayerBack) {
  const struct {
    const char* name;
    void (*away)();
    void (*back)();
  } cases[] = {
      {"hidden, menu", [] { MainWindow.hide(); }, [] { Command(tray::kShow); }},
      {"minimised, menu", [] { ShowWindow(Main(), SW_MINIMIZE); }, [] { Command(tray::kShow); }},
      {"hidden, click", [] { MainWindow.hide(); }, [] { IconEvent(WM_LBUTTONUP); }},
      {"minimised, double click", [] { ShowWindow(Main(), SW_MINIMIZE); },
       [] { IconEvent(WM_LBUTTONDBLCLK); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.away();
    ASSERT_FALSE(Shown());
    c.back();
    EXPECT_TRUE(WaitUntil(Shown));
  }
  // Other mouse events over the icon leave the window as it is.
  ShowWindow(Main(), SW_MINIMIZE);
  IconEvent(WM_MOUSEMOVE);
  testsupport::RunPendingMessages();
  EXPECT_TRUE(IsIconic(Main()));
}

TEST_F(Tray, TheMinimiseButtonHidesIntoTheNotificationAreaOnlyWhenChosenAndPossible) {
  const struct {
    const char* stored;  // null: nothing stored
    bool intoTray;
  } cases[] = {{nullptr, false}, {"否", false}, {"是", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    if (c.stored) state::WriteSetting(state::kKeyMinimiseToTray, c.stored);
    ShowWindow(PlaylistWindow.handle(), SW_SHOWNOACTIVATE);
    SendMessageA(MainWindow.minimizeButton.handle(), BM_CLICK, 0, 0);
    // Without an icon to come back by the player stays on the taskbar.
    if (c.intoTray && TrayIconShown()) {
      EXPECT_FALSE(IsWindowVisible(Main()));
      EXPECT_FALSE(PlaylistWindow.visible());
      Command(tray::kShow);
      EXPECT_TRUE(Shown());
      EXPECT_TRUE(PlaylistWindow.visible());  // it went with the player and comes back
    } else {
      EXPECT_TRUE(WaitUntil([] { return IsIconic(Main()) != FALSE; }));
      RestoreMainWindow();
    }
    EXPECT_TRUE(WaitUntil(Shown));
  }
  PlaylistWindow.hide();
}

TEST_F(Tray, TheIconComesBackWhenTheTaskbarIsMadeAnew) {
  const bool shellHasTray = ShowTrayIcon();
  RemoveTrayIcon();
  EXPECT_FALSE(TrayIconShown());
  SendMessageA(Main(), tray::TaskbarCreatedMessage(), 0, 0);
  EXPECT_EQ(TrayIconShown(), shellHasTray);
  // Messages of the single-instance hand-off still reach their listener's road: a stray
  // registered message is no icon event and changes nothing.
  SendMessageA(Main(), RegisterWindowMessageA("Lyrafen.Test.Stray"), 0, 0);
  EXPECT_EQ(TrayIconShown(), shellHasTray);
  // The thumbnail's buttons on the taskbar's announcement: where the shell has none,
  // nothing fails and the player carries on.
  SendMessageA(Main(), tray::TaskbarButtonCreatedMessage(), 0, 0);
  SendMessageA(Main(), tray::TaskbarButtonCreatedMessage(), 0, 0);
  std::printf("thumbnail buttons taken by the shell: %s\n", ThumbnailButtonsShown() ? "yes" : "no");
  EXPECT_TRUE(IsWindow(Main()));
}

}  // namespace
