// Several copies at once, as Explorer starts them when ten files are opened together, and
// running copies that are busy or hung when a later copy hands them its file.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "handoff/handoff_window_proc.h"
#include "handoff/handoff_wire.h"
#include "handoff/message_registry.h"
#include "handoff/single_instance.h"
#include "tests/handoff/instance_record_helpers.h"
#include "tests/support/player_driver.h"
#include "tests/support/wav_fixture.h"
#include "toolkit/form.h"

using namespace testsupport;

namespace {

constexpr DWORD kWait = 120000;

bool Running(HANDLE process) { return WaitForSingleObject(process, 0) == WAIT_TIMEOUT; }

DWORD ExitCode(HANDLE process) {
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process, &code);
  return code;
}

// The processes started by a test, ended when it ends.
struct Processes {
  std::vector<HANDLE> handles;
  ~Processes() {
    for (HANDLE h : handles) {
      if (Running(h)) TerminateProcess(h, 99);
      WaitForSingleObject(h, 5000);
      CloseHandle(h);
    }
  }
};

// The main window of a copy of the player: shown, of the toolkit's class, titled Lyrafen.
HWND MainWindowOf(DWORD pid) {
  for (HWND h : TopLevelWindowsOf(pid)) {
    char cls[64] = {};
    GetClassNameA(h, cls, sizeof cls);
    if (std::string(cls) == tk::Form::kClassName && WindowText(h).rfind("Lyrafen", 0) == 0 &&
        IsWindowVisible(h))
      return h;
  }
  return nullptr;
}

// A message box of the process, or null.
HWND MessageBoxOf(DWORD pid) {
  for (HWND h : TopLevelWindowsOf(pid)) {
    char cls[64] = {};
    GetClassNameA(h, cls, sizeof cls);
    if (std::string(cls) == "#32770" && IsWindowVisible(h)) return h;
  }
  return nullptr;
}

std::string MessageBoxText(HWND box) {
  for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char cls[64] = {};
    GetClassNameA(c, cls, sizeof cls);
    if (std::string(cls) == "Static" && !WindowText(c).empty()) return WindowText(c);
  }
  return {};
}

// A window that later copies take for a running copy's main window, owned by a thread of
// this test that does not read its messages until told to: first busy, then answering
// hand-offs as the player does; hung for good; or closing the moment a hand-off arrives,
// as a copy does that is being closed just then.
class StandInCopy {
 public:
  enum class Behaviour { Answers, Hangs, ClosesWhenSentTo };

  explicit StandInCopy(Behaviour behaviour) {
    ready_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    wake_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    thread_ = std::thread([this, behaviour] {
      const bool answers = behaviour == Behaviour::Answers;
      tk::Form form;
      tk::FormSpec spec;
      spec.width = spec.height = 60;
      spec.caption = "Lyrafen";
      form.load(spec, false);
      window_ = form.handle();
      if (answers) {
        ListenForHandoffs(form);
        RegisterHandoffMessage(handoff::kMessageName, &StandInCopy::Received);
      }
      SetEvent(ready_);
      if (behaviour == Behaviour::ClosesWhenSentTo) {
        // Looking at the queue does not take the message: it is still waiting when the
        // window goes.
        while (!stop_ && !(HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE))
          MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, 0);
        form.destroy();
        SetEvent(wake_);
      }
      // Busy (or hung): nothing of this thread reads messages meanwhile.
      WaitForSingleObject(wake_, INFINITE);
      MSG msg;
      while (!stop_) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
      }
      form.destroy();
    });
    WaitForSingleObject(ready_, 30000);
  }
  ~StandInCopy() {
    stop_ = true;
    SetEvent(wake_);
    thread_.join();
    CloseHandle(ready_);
    CloseHandle(wake_);
    ReleaseHandoffMessages();
  }
  HWND window() const { return window_; }
  void wake() { SetEvent(wake_); }
  static std::string received() { return GetHandoffPayload(handoff::kMessageName); }

 private:
  static void Received() {}
  HANDLE ready_, wake_;
  HWND window_ = nullptr;
  volatile bool stop_ = false;
  std::thread thread_;
};

// Starts a later copy of the player from `folder` with `argument` while `running` stands in
// for the running copy (the instance record names its window). The copy is ended with
// `later`, whose first handle it is.
void StartLaterCopy(const StandInCopy& running, PlayerProcess& folder, const std::string& argument,
                    Processes* later) {
  ASSERT_TRUE(running.window());
  SetInstanceRecordText(HandleText(running.window()));
  later->handles.push_back(folder.startAnother(argument));
  ASSERT_NE(later->handles[0], nullptr);
}

// The copy ends, and ends well.
void ExpectEndsCleanly(HANDLE copy) {
  EXPECT_TRUE(WaitUntil([&] { return !Running(copy); }, kWait));
  EXPECT_EQ(ExitCode(copy), 0u);
}

// The list of the playlist window of the copy `pid`, or null.
HWND PlaylistListOf(DWORD pid) {
  for (HWND h : TopLevelWindowsOf(pid))
    if (WindowText(h) == "播放列表") return FindWindowExA(h, nullptr, "SysListView32", nullptr);
  return nullptr;
}

// Closes the copy with its close button, as a user would; it must end well.
void CloseCopy(PlayerProcess& folder, HWND main, HANDLE copy) {
  HWND close = folder.control(main, main_window::kCloseButton);
  ASSERT_NE(close, nullptr);
  PostMessageA(close, BM_CLICK, 0, 0);
  ExpectEndsCleanly(copy);
}

TEST(ManyCopies, TenCopiesStartedTogetherEndAsOneWindowWithEachFileOnce) {
  PlayerProcess folder;  // only its copy of the program is used
  std::vector<std::string> files;
  for (char letter = 'a'; letter < 'a' + 10; ++letter) {
    files.push_back(folder.file(std::string("song-") + letter + ".wav"));
    ASSERT_TRUE(WriteToneWav(files.back(), 20));
  }
  ForgetInstanceRecord();
  // Made first and let go together, so the ten really start at the same moment.
  Processes copies;
  std::vector<HANDLE> threads;
  const std::string exe = folder.file("Lyrafen.exe");
  for (const std::string& f : files) {
    std::string command = "\"" + exe + "\" \"" + f + "\"";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessA(exe.c_str(), command.data(), nullptr, nullptr, FALSE,
                               CREATE_SUSPENDED, nullptr, folder.dir().c_str(), &si, &pi));
    copies.handles.push_back(pi.hProcess);
    threads.push_back(pi.hThread);
  }
  for (HANDLE t : threads) {
    ResumeThread(t);
    CloseHandle(t);
  }

  auto alive = [&] { return std::count_if(copies.handles.begin(), copies.handles.end(), Running); };
  ASSERT_TRUE(WaitUntil([&] { return alive() <= 1; }, kWait)) << alive() << " copies still run";
  ASSERT_EQ(alive(), 1) << "every copy ended: none took the files";
  HANDLE survivor = *std::find_if(copies.handles.begin(), copies.handles.end(), Running);
  for (HANDLE h : copies.handles) {
    if (h != survivor) {
      EXPECT_EQ(ExitCode(h), 0u);
    }
  }

  const DWORD pid = GetProcessId(survivor);
  HWND main = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (main = MainWindowOf(pid)) != nullptr; }, kWait));
  EXPECT_EQ(InstanceRecordText(), HandleText(main));
  HWND list = PlaylistListOf(pid);
  ASSERT_NE(list, nullptr);
  std::vector<std::string> paths;
  ASSERT_TRUE(WaitUntil(
      [&] {
        paths.clear();
        for (const auto& row : ReadListRows(list, 3)) paths.push_back(row[2]);
        return paths.size() >= files.size();
      },
      kWait))
      << paths.size() << " rows";
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, files);
  CloseCopy(folder, main, survivor);
}

TEST(ManyCopies, ABusyRunningCopyStillGetsTheFile) {
  StandInCopy running(StandInCopy::Behaviour::Answers);
  PlayerProcess folder;
  const std::string path = "C:\\Music\\busy.wav";
  Processes later;
  ASSERT_NO_FATAL_FAILURE(StartLaterCopy(running, folder, path, &later));
  const DWORD pid = GetProcessId(later.handles[0]);
  // Busy for longer than Windows waits before it calls a window hung (5 s), and longer
  // than a later copy once waited: the later copy keeps waiting all along, telling the
  // user nothing.
  EXPECT_TRUE(HoldsFor([&] { return Running(later.handles[0]) && !MessageBoxOf(pid); }, 8000))
      << "the later copy gave up on a busy copy";
  running.wake();
  // No box on the way out either: watched until the copy is gone (a box would hold it).
  HWND box = nullptr;
  EXPECT_TRUE(
      WaitUntil([&] { return (box = MessageBoxOf(pid)) || !Running(later.handles[0]); }, kWait));
  EXPECT_EQ(box, nullptr) << MessageBoxText(box);
  if (box) PostMessageA(box, WM_COMMAND, IDOK, 0);
  ExpectEndsCleanly(later.handles[0]);
  EXPECT_EQ(StandInCopy::received(), path);
  ForgetInstanceRecord();
}

TEST(ManyCopies, AHungRunningCopyIsGivenUpOnAndTheUserIsTold) {
  StandInCopy running(StandInCopy::Behaviour::Hangs);
  PlayerProcess folder;
  const std::string path = "C:\\Music\\lost.wav";
  Processes later;
  ASSERT_NO_FATAL_FAILURE(StartLaterCopy(running, folder, path, &later));
  const DWORD pid = GetProcessId(later.handles[0]);

  HWND box = nullptr;
  ASSERT_TRUE(
      WaitUntil([&] { return (box = MessageBoxOf(pid)) || !Running(later.handles[0]); }, kWait));
  ASSERT_NE(box, nullptr) << "the later copy ended without a word";
  EXPECT_EQ(WindowText(box), "Lyrafen");
  EXPECT_EQ(MessageBoxText(box), handoff::HandoffFailedText(path));
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  ExpectEndsCleanly(later.handles[0]);
  // The record still names the running copy: a hung copy is not replaced.
  EXPECT_EQ(InstanceRecordText(), HandleText(running.window()));
  ForgetInstanceRecord();
}

}  // namespace

TEST(ManyCopies, ARunningCopyThatClosesMeanwhileLeavesTheLaterCopyToBeFirst) {
  StandInCopy running(StandInCopy::Behaviour::ClosesWhenSentTo);
  PlayerProcess folder;
  const std::string path = folder.file("kept.wav");
  ASSERT_TRUE(WriteToneWav(path, 20));
  Processes later;
  ASSERT_NO_FATAL_FAILURE(StartLaterCopy(running, folder, "\"" + path + "\"", &later));
  const DWORD pid = GetProcessId(later.handles[0]);

  // The file is not lost with the window it was meant for: this copy takes over.
  HWND main = nullptr;
  ASSERT_TRUE(
      WaitUntil([&] { return (main = MainWindowOf(pid)) || !Running(later.handles[0]); }, kWait));
  ASSERT_NE(main, nullptr) << "the later copy ended and the file with it";
  EXPECT_FALSE(IsWindow(running.window()));
  EXPECT_EQ(InstanceRecordText(), HandleText(main));
  HWND list = PlaylistListOf(pid);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return ReadListRows(list, 3).size() == 1; }, kWait));
  const auto rows = ReadListRows(list, 3);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][2], path);
  CloseCopy(folder, main, later.handles[0]);
  ForgetInstanceRecord();
}
