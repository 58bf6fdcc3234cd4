// The one way a test waits: it polls the state it needs, with a deadline far beyond what a
// passing run takes, while (on Windows) this thread's messages (its windows, its timers)
// keep running. A test never sleeps a fixed time hoping that something has happened.
#pragma once
#ifdef _WIN32
#include <windows.h>
#else
#include <thread>
#endif

#include <chrono>

namespace testsupport {

// How long a test waits, in milliseconds, for something that should happen at once or
// within a tick or two. Generous on purpose: a loaded machine can stall a process for
// seconds, and a passing test returns as soon as the state is reached, never after the
// deadline.
inline constexpr unsigned kPatience = 30000;

#ifdef _WIN32
// Handles one message waiting for this thread, if any; true when there was one.
inline bool RunOneMessage() {
  MSG msg;
  if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
  return true;
}

// Handles the messages already waiting for this thread, without waiting for more.
inline void RunPendingMessages() {
  while (RunOneMessage()) {
  }
}
#endif

namespace detail {
// One step of a poll: a message if one waits, else a short wait for one (or a short
// sleep where there are no messages).
inline void PollStep() {
#ifdef _WIN32
  if (!RunOneMessage()) MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_ALLINPUT, 0);
#else
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
#endif
}
}  // namespace detail

// Runs this thread's messages until `done()` holds or `ms` pass; whether it held. `done`
// is checked before the first message and after every message, so the state is seen as
// the message that made it left it (a timer tick cannot slip in between).
template <class Done>
bool WaitUntil(Done done, unsigned ms = kPatience) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return done();
    detail::PollStep();
  }
}

#ifdef _WIN32
// Polls `done()` until it holds or `ms` pass, running none of this thread's messages: for a
// test that holds back what is posted to its windows meanwhile (a notification that must
// still be waiting when the test acts). Whether it held.
template <class Done>
bool PollHoldingMessages(Done done, unsigned ms = kPatience) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return done();
    Sleep(1);
  }
}
#endif

// For what must NOT happen: runs this thread's messages for `ms` and checks `holds()`
// throughout; false as soon as it fails. The time only bounds how long we look: a busy
// machine makes the look less thorough, never wrongly failed.
template <class Holds>
bool HoldsFor(Holds holds, unsigned ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    if (!holds()) return false;
    if (std::chrono::steady_clock::now() >= end) return true;
    detail::PollStep();
  }
}

}  // namespace testsupport
