// The sender's side of a hand-off that its receiver has not finished when the sender stops
// waiting: a receiver that took the message just before the time-out, or one that answered
// before it was done, still reads the description and the payload and writes its
// acknowledgement afterwards, so those must still be there and be nobody else's.
#include <windows.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "handoff/handoff_sender.h"
#include "handoff/handoff_wire.h"
#include "tests/support/wait.h"

namespace {

constexpr const char* kMessage = "LyrafenLateReceiverTest";

// A receiver in this same process, reading and writing as the running copy does through
// the other process's memory.
struct LateReceiver {
  bool answersFirst = false;    // replies at once, then goes on reading
  HANDLE senderDone = nullptr;  // set once the sender has returned
  bool took = false;
  bool ran = false;
  std::string payload;
} late;

LRESULT CALLBACK LateProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != RegisterWindowMessageA(kMessage))
    return DefWindowProcA(window, message, wParam, lParam);
  late.took = true;
  if (late.answersFirst) ReplyMessage(0);
  // Busy until the sender has stopped waiting.
  WaitForSingleObject(late.senderDone, INFINITE);
  late.ran = true;
  auto fields = handoff::DecodeWParam(static_cast<int64_t>(wParam));
  if (!fields || !lParam) return 0;
  auto description = handoff::ParseDescription(
      std::string_view(reinterpret_cast<const char*>(lParam), fields->descriptionLength));
  if (!description) return 0;
  late.payload.assign(reinterpret_cast<const char*>(description->payloadAddress),
                      static_cast<size_t>(description->payloadLength));
  *reinterpret_cast<volatile char*>(description->ackAddress) = 2;
  return 0;
}

TEST(HandoffSender, AReceiverStillAtWorkAfterTheSenderStoppedWaitingTouchesNothingFreed) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = LateProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "LyrafenLateReceiver";
  RegisterClassA(&wc);

  const struct {
    const char* what;
    bool answersFirst;
    UINT timeoutMs;
    handoff::HandoffOutcome outcome;
  } cases[] = {
      // The whole wait passes while the receiver works (it has all of it to take the
      // message, however busy the machine).
      {"took it just before the time-out", false, testsupport::kPatience,
       handoff::HandoffOutcome::Unanswered},
      {"answered before it was done", true, testsupport::kPatience,
       handoff::HandoffOutcome::NotTaken},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    late = LateReceiver{};
    late.answersFirst = c.answersFirst;
    late.senderDone = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HWND receiver = nullptr;
    HANDLE created = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread owner([&] {
      receiver = CreateWindowA(wc.lpszClassName, "", WS_OVERLAPPED, 0, 0, 1, 1, nullptr, nullptr,
                               wc.hInstance, nullptr);
      SetEvent(created);
      testsupport::WaitUntil([] { return late.ran; });
      DestroyWindow(receiver);
    });
    ASSERT_EQ(WaitForSingleObject(created, testsupport::kPatience), WAIT_OBJECT_0);

    std::string path = "C:\\音乐\\a song with a long enough name.mp3";
    EXPECT_EQ(handoff::DeliverHandoff(receiver, kMessage, path, c.timeoutMs), c.outcome);
    // The program goes on allocating meanwhile: blocks of the sizes the sender used, which
    // the heap hands out again first once they are free.
    std::vector<std::string> others;
    std::vector<std::unique_ptr<char>> bytes;
    for (int i = 0; i < 2000; ++i) {
      others.emplace_back(40 + i % 40, 'X');
      bytes.emplace_back(new char('X'));
    }
    path.assign(path.size(), 'Y');  // the caller's own text changes too
    SetEvent(late.senderDone);
    owner.join();
    CloseHandle(created);
    CloseHandle(late.senderDone);

    EXPECT_TRUE(late.took);
    EXPECT_EQ(late.payload, "C:\\音乐\\a song with a long enough name.mp3");
    int overwritten = 0;
    for (const std::string& s : others)
      overwritten += s.find_first_not_of('X') != std::string::npos;
    for (const auto& b : bytes) overwritten += *b != 'X';
    EXPECT_EQ(overwritten, 0);
  }
}

}  // namespace
