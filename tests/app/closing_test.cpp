// The roads out of the player that the system offers besides its own close button: Alt+F4,
// the taskbar's "Close" and any WM_CLOSE on either window, and the end of a Windows
// session. None of them may lose the rows added in the run or leave the process behind.
#include <gtest/gtest.h>

#include "tests/support/player_driver.h"
#include "tests/support/wav_fixture.h"

namespace {

using testsupport::PlayerProcess;
using testsupport::ReadFileBytes;
using testsupport::ReadIni;
using testsupport::WaitUntil;
using testsupport::WindowText;
namespace main_window = testsupport::main_window;

constexpr DWORD kWait = 30000;

// A player with the rows a.wav and b.wav, started, with a third file c.wav beside them.
struct Player {
  PlayerProcess p;
  std::string a = p.file("a.wav"), b = p.file("b.wav"), c = p.file("c.wav");
  HWND main = nullptr, playlist = nullptr, list = nullptr;

  bool start() {
    for (const std::string& f : {a, b, c})
      if (!testsupport::WriteToneWav(f, 30)) return false;
    if (!testsupport::WriteFileBytes(p.file("播放列表.pl"),
                                     "a.wav|" + a + "\r\nb.wav|" + b + "\r\n"))
      return false;
    if (!p.start()) return false;
    main = p.mainWindow();
    playlist = p.playlistWindow();
    list = playlist ? FindWindowExA(playlist, nullptr, "SysListView32", nullptr) : nullptr;
    return list != nullptr;
  }
  size_t rows() const { return testsupport::ReadListRows(list, 3).size(); }
  // A file dropped on the main window: an edit that only the save at exit keeps.
  bool dropAndWait(const std::string& path) {
    size_t before = rows();
    return testsupport::DropFiles(main, {path}) &&
           WaitUntil([&] { return rows() == before + 1; }, kWait);
  }
  bool play() {
    HWND button = p.control(main, main_window::kPlayButton);
    if (!button) return false;
    PostMessageA(button, BM_CLICK, 0, 0);
    HWND state = p.control(main, main_window::kPlayStateLabel);
    return WaitUntil([&] { return WindowText(state) == "状态:播放"; }, kWait);
  }
  bool playlistShown() const { return IsWindowVisible(playlist) != 0; }
  bool buttonShown(const testsupport::ControlPlace& button) const {
    HWND h = p.control(main, button);
    return h && IsWindowVisible(h);
  }
  std::string savedList() const { return ReadFileBytes(p.file("播放列表.pl")); }
  std::string expectedList(const std::vector<std::string>& paths) const {
    std::string text;
    for (const std::string& path : paths)
      text += path.substr(path.rfind('\\') + 1) + "|" + path + "\r\n";
    return text;
  }
};

// The ways Windows asks a window to close.
struct CloseRequest {
  const char* what;
  UINT message;
  WPARAM wParam;
};
const CloseRequest kCloseRequests[] = {
    {"WM_CLOSE", WM_CLOSE, 0},
    // Alt+F4 and the taskbar button's "Close" both arrive as this system command.
    {"Alt+F4 / taskbar Close", WM_SYSCOMMAND, SC_CLOSE},
};

TEST(Closing, TheSystemsCloseOnTheMainWindowSavesAndEndsTheProcess) {
  for (const CloseRequest& request : kCloseRequests) {
    SCOPED_TRACE(request.what);
    Player player;
    ASSERT_TRUE(player.start());
    ASSERT_TRUE(player.play());
    ASSERT_TRUE(player.dropAndWait(player.c));

    PostMessageA(player.main, request.message, request.wParam, 0);
    EXPECT_EQ(player.p.waitForExit(kWait), 0) << "the process runs on without its window";
    EXPECT_EQ(player.savedList(), player.expectedList({player.a, player.b, player.c}));
  }
}

TEST(Closing, TheSystemsCloseOnThePlaylistWindowHidesTheList) {
  for (const CloseRequest& request : kCloseRequests) {
    SCOPED_TRACE(request.what);
    Player player;
    ASSERT_TRUE(player.start());
    HWND show = player.p.control(player.main, main_window::kShowPlaylistButton);
    ASSERT_NE(show, nullptr);
    PostMessageA(show, BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return player.playlistShown(); }, kWait));

    PostMessageA(player.playlist, request.message, request.wParam, 0);
    ASSERT_TRUE(WaitUntil([&] { return !player.playlistShown(); }, kWait));
    // Hidden as "隐藏" hides it: the window and its rows live on, the buttons and the
    // stored choice agree.
    EXPECT_TRUE(IsWindow(player.playlist));
    EXPECT_TRUE(player.buttonShown(main_window::kShowPlaylistButton));
    EXPECT_FALSE(player.buttonShown(main_window::kHidePlaylistButton));
    EXPECT_EQ(ReadIni(player.p.file("配置文件.ini"), "显示列表"), "否");
    EXPECT_EQ(player.rows(), 2u);

    // The list still plays and takes new rows, and the exit saves them all.
    ASSERT_TRUE(player.play());
    ASSERT_TRUE(player.dropAndWait(player.c));
    HWND close = player.p.control(player.main, main_window::kCloseButton);
    ASSERT_NE(close, nullptr);
    PostMessageA(close, BM_CLICK, 0, 0);
    EXPECT_EQ(player.p.waitForExit(kWait), 0);
    EXPECT_EQ(player.savedList(), player.expectedList({player.a, player.b, player.c}));
  }
}

TEST(Closing, TheEndOfTheSessionSavesBeforeTheProcessIsEnded) {
  Player player;
  ASSERT_TRUE(player.start());
  ASSERT_TRUE(player.play());
  ASSERT_TRUE(player.dropAndWait(player.c));
  HWND show = player.p.control(player.main, main_window::kShowPlaylistButton);
  ASSERT_NE(show, nullptr);
  PostMessageA(show, BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return player.playlistShown(); }, kWait));

  auto send = [&](UINT message, WPARAM wParam) {
    DWORD_PTR result = 0;
    EXPECT_NE(SendMessageTimeoutA(player.main, message, wParam, ENDSESSION_LOGOFF, SMTO_NORMAL,
                                  kWait, &result),
              0);
    return result;
  };
  // Asked first: the player agrees, and what it holds is on disk at once, since the
  // system may end the process without another message.
  EXPECT_NE(send(WM_QUERYENDSESSION, 0), 0u) << "the player must not refuse the log-off";
  EXPECT_EQ(player.savedList(), player.expectedList({player.a, player.b, player.c}));
  EXPECT_EQ(ReadIni(player.p.file("配置文件.ini"), "显示列表"), "是");

  // Another program refused: the session goes on, and so does the player.
  send(WM_ENDSESSION, FALSE);
  EXPECT_TRUE(player.p.running());
  const std::string d = player.p.file("d.wav");
  ASSERT_TRUE(testsupport::WriteToneWav(d, 5));
  ASSERT_TRUE(player.dropAndWait(d));

  // This time the session ends: saved, and the process is gone.
  EXPECT_NE(send(WM_QUERYENDSESSION, 0), 0u);
  send(WM_ENDSESSION, TRUE);
  EXPECT_EQ(player.p.waitForExit(kWait), 0);
  EXPECT_EQ(player.savedList(), player.expectedList({player.a, player.b, player.c, d}));
}

}  // namespace
