// The hand-off message registry and the main window's subclass procedure, in-process.
#include <gtest/gtest.h>

#include "handoff/handoff_window_proc.h"
#include "handoff/message_registry.h"

namespace {
void CallbackA() {}
void CallbackB() {}
void CallbackC() {}

void ExpectListsInStep(size_t n) {
  EXPECT_EQ(MessageIds.size(), n);
  EXPECT_EQ(MessagePayloads.size(), n);
  EXPECT_EQ(MessageCallbacks.size(), n);
  EXPECT_EQ(MessageNames.size(), n);
}
}  // namespace

TEST(MessageRegistry, RefusesWhatIsAlreadyTaken) {
  ReleaseHandoffMessages();
  struct Case {
    const char* name;
    HandoffCallback callback;
    bool accepted;
    size_t entriesAfter;
  } cases[] = {
      {"Lyrafen", CallbackA, true, 1},
      {"Lyrafen", CallbackB, false, 1},      // the same name again
      {"", CallbackC, false, 1},             // no name
      {"LYRAFEN", CallbackC, false, 1},      // another spelling, but the same message number
      {"LyrafenTest", CallbackA, false, 1},  // a callback already taken
      {"LyrafenTest", CallbackC, true, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RegisterHandoffMessage(c.name, c.callback), c.accepted) << c.name;
    ExpectListsInStep(c.entriesAfter);
  }
  EXPECT_EQ(MessageNames[0], "Lyrafen");
  EXPECT_EQ(MessageCallbacks[0], &CallbackA);
  EXPECT_EQ(MessageIds[0], RegisterWindowMessageA("Lyrafen"));
  EXPECT_EQ(GetHandoffPayload("Lyrafen"), "");
  EXPECT_EQ(GetHandoffPayload("not registered"), "");
  ReleaseHandoffMessages();
  ExpectListsInStep(0);
}

namespace {
struct Seen {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  int count = 0;
} seen;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= WM_USER || message == RegisterWindowMessageA("Lyrafen")) {
    seen = {message, wParam, lParam, seen.count + 1};
    return 4242;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

int callbackRuns = 0;
void CountingCallback() { ++callbackRuns; }
}  // namespace

TEST(HandoffWindowProc, EveryMessageEndsInTheFormerProcedure) {
  ReleaseHandoffMessages();
  WNDCLASSA wc{};
  wc.lpfnWndProc = RecordingProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "HandoffRecordingWindow";
  RegisterClassA(&wc);
  HWND window = CreateWindowA("HandoffRecordingWindow", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                              nullptr, wc.hInstance, nullptr);
  ASSERT_TRUE(window);
  SubclassMainWindow(window);
  EXPECT_EQ(MainWindowHandle, window);
  EXPECT_EQ(PreviousWndProc, &RecordingProc);
  ASSERT_TRUE(RegisterHandoffMessage("Lyrafen", CountingCallback));

  // Not a hand-off message: passed on unchanged, its result returned.
  EXPECT_EQ(SendMessageA(window, WM_USER + 5, 11, 22), 4242);
  EXPECT_EQ(seen.message, WM_USER + 5u);
  EXPECT_EQ(seen.wParam, 11u);
  EXPECT_EQ(seen.lParam, 22);

  // A hand-off message claiming to come from this very process is not read, but still
  // reaches the former procedure.
  std::string pid = std::to_string(GetCurrentProcessId());
  WPARAM forged = std::stoull(std::to_string(pid.size()) + pid + "12");
  char description[] = "1$1&1";
  UINT number = RegisterWindowMessageA("Lyrafen");
  EXPECT_EQ(SendMessageA(window, number, forged, reinterpret_cast<LPARAM>(description)), 4242);
  EXPECT_EQ(seen.message, number);
  EXPECT_EQ(seen.wParam, forged);
  EXPECT_EQ(callbackRuns, 0);
  EXPECT_EQ(GetHandoffPayload("Lyrafen"), "");

  DestroyWindow(window);
  ReleaseHandoffMessages();
}
