// Work finished on other threads, handed to the window thread. Any thread posts; the
// window thread runs the mailbox's handler from its message loop, once for every run of
// posts made since the handler last started, so a worker that finishes thousands of items
// puts one message in the queue, not thousands. The handler runs at most every kPaceMs
// milliseconds (mail that comes sooner waits on a timer): each run costs the window thread
// a redraw, and under load a handler run for every item would slow the worker more than
// its own work does. What the mail is (a queue the worker fills, under the worker's own
// lock) is the owner's business.
#pragma once
#include <atomic>
#include <functional>

#include "toolkit/window.h"

namespace tk {

class Mailbox : public Window {
 public:
  static constexpr unsigned kPaceMs = 40;

  // Makes the mailbox's message-only window on the calling thread, the one `onMail` runs on.
  void open(std::function<void()> onMail);
  // Any thread. Nothing happens once the window is gone (the program is ending).
  void post();
  // The window thread: runs the handler now when mail is waiting (before the program ends,
  // say, so nothing finished is left in the queue).
  void collect();

 protected:
  LRESULT handleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void deliver();
  std::atomic<bool> pending_{false};
  bool waiting_ = false;  // for the pace timer
  ULONGLONG lastDelivery_ = 0;
  // The window as the posting threads see it: null once it is destroyed.
  std::atomic<HWND> window_{nullptr};
  std::function<void()> onMail_;
};

}  // namespace tk
