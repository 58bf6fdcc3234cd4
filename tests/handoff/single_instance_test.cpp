// Two real copies of the player: the first records itself, a later one hands over and ends.
#include <gtest/gtest.h>

#include "tests/handoff/instance_record_helpers.h"
#include "tests/support/player_driver.h"
#include "toolkit/form.h"

using namespace testsupport;

namespace {

constexpr DWORD kWait = 15000;

// A top-level window of this test process: "some other program" to the player.
struct ForeignWindow {
  HWND handle;
  ForeignWindow(const char* className, const char* caption) {
    handle = CreateWindowA(className, caption, WS_OVERLAPPED | WS_VISIBLE, 400, 400, 120, 60,
                           nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  }
  ~ForeignWindow() {
    if (handle) DestroyWindow(handle);
  }
};

bool Responds(HWND window) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 3000, &result) != 0;
}

long Close(PlayerProcess& p) {
  HWND close = p.control(main_window::kCloseButton);
  if (!close) return -2;
  PostMessageA(close, BM_CLICK, 0, 0);
  return p.waitForExit(kWait);
}

// Runs another copy from `first`'s folder and returns its exit code (-1: still running).
long RunSecondCopy(const PlayerProcess& first, const std::string& arguments) {
  HANDLE second = first.startAnother(arguments);
  if (!second) return -3;
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(second, kWait) == WAIT_OBJECT_0) {
    GetExitCodeProcess(second, &code);
  } else {
    TerminateProcess(second, 99);
  }
  CloseHandle(second);
  return static_cast<long>(code);
}

// A short silent WAVE file the player can really open.
bool WriteSilentWav(const std::string& path) {
  const uint32_t rate = 8000, samples = rate * 10, dataBytes = samples * 2;
  std::string b;
  auto put = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  b += "RIFF";
  put(36 + dataBytes, 4);
  b += "WAVEfmt ";
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(rate, 4);
  put(rate * 2, 4);
  put(2, 2);
  put(16, 2);
  b += "data";
  put(dataBytes, 4);
  b.append(dataBytes, '\0');
  return WriteFileBytes(path, b);
}

HWND ListOf(const PlayerProcess& p) {
  HWND window = p.playlistWindow();
  return window ? FindWindowExA(window, nullptr, "SysListView32", nullptr) : nullptr;
}

}  // namespace

TEST(SingleInstance, FirstCopyRecordsItsWindowWhetherTheValueIsMissingOrStale) {
  HWND dead = CreateWindowA("STATIC", "gone", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
  std::string deadText = HandleText(dead);
  DestroyWindow(dead);
  struct Case {
    const char* what;
    bool present;
    std::string stored;
  } cases[] = {
      {"missing", false, ""},
      {"empty", true, ""},
      {"not a number", true, "Lyrafen"},
      {"a dead window", true, deadText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.present) {
      SetInstanceRecordText(c.stored);
    } else {
      ClearInstanceRecord();
    }
    PlayerProcess player;
    ASSERT_TRUE(player.start("", kWait, false));
    EXPECT_EQ(InstanceRecordText(), HandleText(player.mainWindow()));
    EXPECT_EQ(Close(player), 0);
  }
}

TEST(SingleInstance, ForeignWindowInTheRecordDoesNotCaptureTheStart) {
  // Another program's window with our caption, and a window of our own class that is not
  // a main window.
  ForeignWindow otherProgram("STATIC", "Lyrafen");
  tk::Form notMain;
  tk::FormSpec spec;
  spec.width = spec.height = 60;
  spec.caption = "设置选项";
  notMain.load(spec, true);
  for (HWND foreign : {otherProgram.handle, notMain.handle()}) {
    ASSERT_TRUE(foreign);
    SetInstanceRecordText(HandleText(foreign));
    PlayerProcess player;
    ASSERT_TRUE(player.start("C:\\nowhere\\song.mp3", kWait, false))
        << "the start ended instead of running as the first copy";
    EXPECT_TRUE(player.running());
    EXPECT_EQ(InstanceRecordText(), HandleText(player.mainWindow()));
    EXPECT_TRUE(IsWindow(foreign));
    EXPECT_EQ(Close(player), 0);
  }
}

TEST(SingleInstance, SecondStartWithoutArgumentsBringsTheFirstForwardAndEnds) {
  PlayerProcess first;
  ASSERT_TRUE(first.start());
  HWND main = first.mainWindow();
  const std::string record = InstanceRecordText();
  const std::string caption = WindowText(main);
  const std::string settings = ReadFileBytes(first.file("配置文件.ini"));
  const std::string playlist = ReadFileBytes(first.file("播放列表.pl"));

  for (bool minimised : {true, false}) {
    SCOPED_TRACE(minimised ? "minimised" : "behind another window");
    ForeignWindow other("STATIC", "other program");
    if (minimised) {
      ShowWindow(main, SW_MINIMIZE);
      ASSERT_TRUE(WaitUntil([&] { return IsIconic(main) != 0; }, kWait));
    } else {
      SetForegroundWindow(other.handle);
    }
    EXPECT_EQ(RunSecondCopy(first, ""), 0);
    if (minimised) {
      EXPECT_TRUE(WaitUntil([&] { return !IsIconic(main); }, kWait));
    } else {
      EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main; }, kWait));
    }
  }
  EXPECT_TRUE(first.running());
  EXPECT_TRUE(Responds(main));
  EXPECT_EQ(InstanceRecordText(), record);
  EXPECT_EQ(WindowText(main), caption);
  EXPECT_EQ(ReadFileBytes(first.file("配置文件.ini")), settings);
  EXPECT_EQ(ReadFileBytes(first.file("播放列表.pl")), playlist);
  EXPECT_EQ(Close(first), 0);
}

TEST(SingleInstance, SecondStartWithAFilePlaysItInTheFirstCopy) {
  PlayerProcess first;
  const std::string a = first.file("A.WAV"), b = first.file("b.wav");
  const std::string added = first.file("new song.wav");
  for (const std::string& f : {a, b, added}) ASSERT_TRUE(WriteSilentWav(f));
  ASSERT_TRUE(WriteFileBytes(first.file("播放列表.pl"), "A|" + a + "\r\nb|" + b + "\r\n"));
  ASSERT_TRUE(first.start());
  HWND list = ListOf(first);
  ASSERT_TRUE(list);
  HWND counter = first.control(main_window::kTrackNumberLabel);
  ASSERT_TRUE(counter);
  const auto before = ReadListRows(list, 3);
  ASSERT_EQ(before.size(), 2u);

  // Found by its file name alone, letters in any case, wherever the sender has it: that
  // row plays and the list stays as it was.
  EXPECT_EQ(RunSecondCopy(first, "D:\\elsewhere\\a.wav"), 0);
  EXPECT_TRUE(WaitUntil([&] { return WindowText(counter) == "2/1"; }, kWait))
      << WindowText(counter);
  EXPECT_EQ(SelectedRowOf(list), 0);
  EXPECT_EQ(ReadListRows(list, 3), before);

  // Not in the list: a new first row, numbered 1, the others moved down and renumbered.
  // Its blanks were not quoted: the arguments are joined back into the one path.
  EXPECT_EQ(RunSecondCopy(first, added), 0);
  EXPECT_TRUE(WaitUntil([&] { return WindowText(counter) == "3/1"; }, kWait))
      << WindowText(counter);
  const auto after = ReadListRows(list, 3);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0], (std::vector<std::string>{"1", "new song.wav", added}));
  EXPECT_EQ(after[1], (std::vector<std::string>{"2", before[0][1], before[0][2]}));
  EXPECT_EQ(after[2], (std::vector<std::string>{"3", before[1][1], before[1][2]}));
  EXPECT_EQ(SelectedRowOf(list), 0);
  EXPECT_TRUE(first.running());
  EXPECT_EQ(Close(first), 0);
}
