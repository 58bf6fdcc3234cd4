// A user drives the player from the keyboard: the main window's keys, the media keys (as
// commands while the player has the focus, as hot keys while another program has it) and
// the list's keys, each sent as the message the key makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>

#include "tests/e2e/e2e_helpers.h"
#include "tests/support/screenshot.h"
#include "tests/support/stream_probe.h"

namespace {

using namespace e2e;
using testsupport::ReadIni;
using testsupport::WaitUntil;
using testsupport::WindowText;

// A started player with three 30-second tones listed, in an order their names do not sort
// in, and nothing playing; the stream probe reads its stream.
struct Player {
  ToneFolder songs{{"zulu.wav", "alpha.wav", "mike.wav"}, 30.0};
  PlayerProcess p;
  bool ready = testsupport::InstallStreamProbe(p) && StartWithFiles(p, songs.paths);
  HWND main() { return p.mainWindow(); }
  std::string caption() { return WindowText(p.mainWindow()); }
  std::string counter() { return LabelAt(p, main_window::kTrackNumberLabel); }
  std::string volume() { return ReadIni(p.file("配置文件.ini"), "音量大小"); }
  // Where the stream stands (seconds) and how loud it plays, as the library holds it.
  double heard() { return StreamSeconds(p); }
  bool heardAt(double seconds) { return std::fabs(heard() - seconds) < 0.05; }
  bool playsAt(float volume) { return std::fabs(StreamVolume(p) - volume) < 1e-4f; }
};

double SecondsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

void Key(HWND window, int key) { PostMessageA(window, WM_KEYDOWN, key, 0); }
void Character(HWND window, int character) { PostMessageA(window, WM_CHAR, character, 0); }
void AppCommand(HWND window, int command) {
  PostMessageA(window, WM_APPCOMMAND, reinterpret_cast<WPARAM>(window), MAKELPARAM(0, command));
}
void HotKey(HWND window, int key) { PostMessageA(window, WM_HOTKEY, 1, MAKELPARAM(0, key)); }

TEST(KeyboardJourney, MainWindowKeys) {
  Player s;
  ASSERT_TRUE(s.ready);
  HWND main = s.main();
  HWND list = PlaylistList(s.p);
  ASSERT_TRUE(testsupport::SelectListRow(list, 0));

  struct Step {
    const char* what;
    std::function<void()> press;
    std::function<bool()> done;
  };
  // Playing, the stream moves on by itself: a seek shows as a jump ahead of what the
  // clock-paced output can have played since `before` was read at `readAt`.
  double before = 0;
  std::chrono::steady_clock::time_point readAt;
  const Step steps[] = {
      {"Space starts the selected row", [&] { Key(main, VK_SPACE); },
       [&] { return s.caption() == kPlaying && s.counter() == "3/1"; }},
      {"Space pauses", [&] { Key(main, VK_SPACE); }, [&] { return s.caption() == kPaused; }},
      // Paused, the label and the stream both stand where the key put them.
      {"Left holds at the start",
       [&] {
         Key(main, VK_LEFT);
         Key(main, VK_LEFT);
       },
       [&] { return Elapsed(s.p) == 0 && s.heardAt(0); }},
      {"Right seeks 5 s on, paused", [&] { Key(main, VK_RIGHT); },
       [&] { return Elapsed(s.p) == 5 && s.heardAt(5); }},
      {"Right again", [&] { Key(main, VK_RIGHT); },
       [&] { return Elapsed(s.p) == 10 && s.heardAt(10); }},
      {"Left seeks 5 s back", [&] { Key(main, VK_LEFT); },
       [&] { return Elapsed(s.p) == 5 && s.heardAt(5); }},
      {"Space resumes", [&] { Key(main, VK_SPACE); }, [&] { return s.caption() == kPlaying; }},
      {"Right while playing",
       [&] {
         readAt = std::chrono::steady_clock::now();
         before = s.heard();
         Key(main, VK_RIGHT);
       },
       [&] { return before >= 5 && s.heard() - before - SecondsSince(readAt) > 2.5; }},
      // The stored number and the stream's own volume.
      {"Down lowers the volume a tenth", [&] { Key(main, VK_DOWN); },
       [&] { return s.volume() == "90" && s.playsAt(0.9f); }},
      {"Down again", [&] { Key(main, VK_DOWN); },
       [&] { return s.volume() == "80" && s.playsAt(0.8f); }},
      {"Up raises it",
       [&] {
         for (int i = 0; i < 4; ++i) Key(main, VK_UP);
       },
       [&] { return s.volume() == "100" && s.playsAt(1.0f); }},
      {"Ctrl+L shows the list", [&] { Character(main, 'L' - '@'); },
       [&] { return IsWindowVisible(s.p.playlistWindow()) != 0; }},
      {"Ctrl+L hides it", [&] { Character(main, 'L' - '@'); },
       [&] { return !IsWindowVisible(s.p.playlistWindow()); }},
      {"Ctrl+O opens the open dialog", [&] { Character(main, 'O' - '@'); },
       [&] { return s.p.topLevel("打开音乐文件") != nullptr; }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.press();
    ASSERT_TRUE(WaitUntil(step.done, kWait));
  }
  PostMessageA(s.p.topLevel("打开音乐文件"), WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(WaitUntil([&] { return s.p.topLevel("打开音乐文件") == nullptr; }, kWait));
  // The volume ends where it was, and more Up does not pass full scale.
  Key(main, VK_UP);
  Key(main, VK_DOWN);
  EXPECT_TRUE(WaitUntil([&] { return s.volume() == "90"; }, kWait));
  EXPECT_EQ(Close(s.p), 0);
}

TEST(KeyboardJourney, KeysOnAFocusedButtonStillReachTheWindow) {
  Player s;
  ASSERT_TRUE(s.ready);
  HWND next = MainButton(s.p, main_window::kNextButton);
  ASSERT_NE(next, nullptr);
  // The arrows pressed on a button move the volume; the button itself is not pressed.
  Key(next, VK_DOWN);
  EXPECT_TRUE(WaitUntil([&] { return s.volume() == "90"; }, kWait));
  EXPECT_EQ(s.caption(), kStopped);
  EXPECT_EQ(Close(s.p), 0);
}

TEST(KeyboardJourney, MediaKeysAsCommandsAndAsHotKeys) {
  Player s;
  ASSERT_TRUE(s.ready);
  HWND main = s.main();
  ASSERT_TRUE(testsupport::SelectListRow(PlaylistList(s.p), 0));
  using Send = void (*)(HWND, int);
  const struct {
    const char* how;
    Send playPause, next, previous, stop;
  } ways[] = {
      {"command", [](HWND w, int) { AppCommand(w, APPCOMMAND_MEDIA_PLAY_PAUSE); },
       [](HWND w, int) { AppCommand(w, APPCOMMAND_MEDIA_NEXTTRACK); },
       [](HWND w, int) { AppCommand(w, APPCOMMAND_MEDIA_PREVIOUSTRACK); },
       [](HWND w, int) { AppCommand(w, APPCOMMAND_MEDIA_STOP); }},
      {"hot key", [](HWND w, int) { HotKey(w, VK_MEDIA_PLAY_PAUSE); },
       [](HWND w, int) { HotKey(w, VK_MEDIA_NEXT_TRACK); },
       [](HWND w, int) { HotKey(w, VK_MEDIA_PREV_TRACK); },
       [](HWND w, int) { HotKey(w, VK_MEDIA_STOP); }},
      {"key", [](HWND w, int) { Key(w, VK_MEDIA_PLAY_PAUSE); },
       [](HWND w, int) { Key(w, VK_MEDIA_NEXT_TRACK); },
       [](HWND w, int) { Key(w, VK_MEDIA_PREV_TRACK); },
       [](HWND w, int) { Key(w, VK_MEDIA_STOP); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    way.playPause(main, 0);
    ASSERT_TRUE(WaitUntil([&] { return s.caption() == kPlaying; }, kWait));
    const std::string first = s.counter();
    way.playPause(main, 0);
    ASSERT_TRUE(WaitUntil([&] { return s.caption() == kPaused; }, kWait));
    way.next(main, 0);
    ASSERT_TRUE(WaitUntil([&] { return s.caption() == kPlaying && s.counter() != first; }, kWait));
    way.previous(main, 0);
    ASSERT_TRUE(WaitUntil([&] { return s.counter() == first; }, kWait));
    way.stop(main, 0);
    ASSERT_TRUE(WaitUntil([&] { return s.caption() == kStopped; }, kWait));
    // Stopped stays stopped: no tick moves on to the next row.
    EXPECT_TRUE(testsupport::HoldsFor([&] { return s.caption() == kStopped; }, 1500));
  }
  EXPECT_EQ(Close(s.p), 0);
}

// The player holds the media keys system-wide while the setting is on (the default), so
// another program cannot take them; with it off it holds none.
TEST(KeyboardJourney, GlobalMediaKeysAreHeldOnlyWhileTheSettingIsOn) {
  const int keys[] = {VK_MEDIA_PLAY_PAUSE, VK_MEDIA_NEXT_TRACK, VK_MEDIA_PREV_TRACK, VK_MEDIA_STOP};
  const struct {
    const char* setting;
    bool held;
  } cases[] = {{"", true}, {"全局媒体键=是\r\n", true}, {"全局媒体键=否\r\n", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(*c.setting ? c.setting : "no setting");
    PlayerProcess p;
    ASSERT_TRUE(testsupport::WriteFileBytes(
        p.file("配置文件.ini"), testsupport::Gbk(std::string("[配置设置]\r\n") + c.setting)));
    ASSERT_TRUE(p.start());
    // Once the window answers, its start-up is over and its keys registered.
    DWORD_PTR answer = 0;
    ASSERT_TRUE(SendMessageTimeoutW(p.mainWindow(), WM_NULL, 0, 0, SMTO_NORMAL, kWait, &answer));
    for (const int key : keys) {
      SCOPED_TRACE(key);
      // This process tries to take the key system-wide, and lets it go at once.
      const auto takes = [&] {
        if (!RegisterHotKey(nullptr, 9, 0, static_cast<UINT>(key))) return false;
        UnregisterHotKey(nullptr, 9);
        return true;
      };
      if (c.held) {
        EXPECT_FALSE(takes()) << "the player does not hold the key";
      } else {
        EXPECT_TRUE(takes()) << "the player holds the key with the setting off";
      }
    }
    EXPECT_EQ(Close(p), 0);
    // Closed, the player lets them go.
    if (c.held) {
      EXPECT_TRUE(RegisterHotKey(nullptr, 9, 0, VK_MEDIA_NEXT_TRACK));
    }
    UnregisterHotKey(nullptr, 9);
  }
}

TEST(KeyboardJourney, AMediaKeyAnotherProgramHoldsIsLeftToIt) {
  // This process holds play/pause system-wide before the player starts.
  ASSERT_TRUE(RegisterHotKey(nullptr, 7, 0, VK_MEDIA_PLAY_PAUSE));
  Player s;
  UnregisterHotKey(nullptr, 7);
  ASSERT_TRUE(s.ready);
  // No message about it: the player's two windows are all it shows.
  for (HWND h : testsupport::TopLevelWindowsOf(s.p.pid())) {
    if (IsWindowVisible(h)) {
      EXPECT_EQ(h, s.main()) << WindowText(h);
    }
  }
  // The other media keys it holds, and the command still reaches it.
  ASSERT_TRUE(testsupport::SelectListRow(PlaylistList(s.p), 0));
  AppCommand(s.main(), APPCOMMAND_MEDIA_PLAY_PAUSE);
  EXPECT_TRUE(WaitUntil([&] { return s.caption() == kPlaying; }, kWait));
  EXPECT_EQ(Close(s.p), 0);
}

TEST(KeyboardJourney, ListKeysFindSongNamesPlayAndRemove) {
  Player s;
  ASSERT_TRUE(s.ready);
  HWND list = PlaylistList(s.p);
  ASSERT_TRUE(testsupport::SelectListRow(list, 0));
  // Typing finds by song name: "m" is the third row, whatever the numbers say.
  PostMessageA(list, WM_CHAR, 'm', 1);
  EXPECT_TRUE(WaitUntil([&] { return testsupport::SelectedRowOf(list) == 2; }, kWait));
  // A row number is no song name: "1" finds nothing and the selection stays.
  PostMessageA(list, WM_CHAR, '1', 1);
  EXPECT_TRUE(testsupport::HoldsFor([&] { return testsupport::SelectedRowOf(list) == 2; }, 1000));
  // Enter plays the selected row.
  PostMessageA(list, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_TRUE(WaitUntil([&] { return s.caption() == kPlaying && s.counter() == "3/3"; }, kWait));
  // Delete removes it.
  ASSERT_TRUE(testsupport::SelectListRow(list, 1));
  PostMessageA(list, WM_KEYDOWN, VK_DELETE, 0);
  ASSERT_TRUE(WaitForRowCount(s.p, 2));
  EXPECT_EQ(Rows(s.p)[1][1], "mike.wav");
  EXPECT_EQ(s.counter(), "2/2");
  EXPECT_EQ(Close(s.p), 0);
}

// The window that has the keyboard focus in the player's window thread.
HWND FocusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  return info.hwndFocus;
}

// The pixels along the top of a window as the screen shows them.
std::vector<COLORREF> TopEdge(HWND window) {
  std::vector<COLORREF> edge;
  const RECT r = testsupport::WindowRectOf(window);
  for (int x = 0; x < r.right - r.left; ++x) edge.push_back(testsupport::ScreenPixel(window, x, 1));
  return edge;
}

TEST(KeyboardJourney, TabMovesTheFocusThroughTheButtonsWithAMarkAndEnterPressesThem) {
  Player s;
  ASSERT_TRUE(s.ready);
  HWND main = s.main();
  // Every visible button that takes the focus is reached once before the first comes back.
  std::vector<HWND> expected;
  for (HWND c = GetWindow(main, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (IsWindowVisible(c) && (GetWindowLongA(c, GWL_STYLE) & WS_TABSTOP)) expected.push_back(c);
  ASSERT_GE(expected.size(), 8u);
  std::vector<HWND> visited;
  for (size_t i = 0; i <= expected.size(); ++i) {
    HWND before = FocusOf(main);
    Key(i == 0 ? main : before, VK_TAB);
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(main) != before && FocusOf(main); }, kWait)) << i;
    visited.push_back(FocusOf(main));
  }
  EXPECT_EQ(visited.back(), visited.front());
  visited.pop_back();
  std::vector<HWND> sortedVisited = visited, sortedExpected = expected;
  std::sort(sortedVisited.begin(), sortedVisited.end());
  std::sort(sortedExpected.begin(), sortedExpected.end());
  EXPECT_EQ(sortedVisited, sortedExpected);
  for (HWND h : visited) EXPECT_NE(WindowText(h), "暂停");  // hidden: never reached

  // The focus mark: the button's edge looks different while it has the keyboard's focus.
  HWND show = MainButton(s.p, main_window::kShowPlaylistButton);
  ASSERT_NE(show, nullptr);
  Key(FocusOf(main), VK_TAB);
  ASSERT_TRUE(WaitUntil([&] { return FocusOf(main) != visited.front(); }, kWait));
  const std::vector<COLORREF> unfocused = TopEdge(show);
  while (FocusOf(main) != show) {
    HWND before = FocusOf(main);
    Key(before, VK_TAB);
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(main) != before; }, kWait));
  }
  EXPECT_TRUE(WaitUntil([&] { return TopEdge(show) != unfocused; }, kWait));
  // Enter presses the focused button.
  Key(show, VK_RETURN);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(s.p.playlistWindow()) != 0; }, kWait));
  EXPECT_EQ(Close(s.p), 0);
}

}  // namespace
