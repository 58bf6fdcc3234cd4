/*
 * Merges posts from any thread into one kMailArrived message and paces the handler. The window
 * thread delivers at once if kPaceMs has passed since the last delivery; otherwise it sets a timer
 * for the time that remains.
 */
#include "toolkit/mailbox.h"

namespace tk {

namespace {
constexpr UINT kMailArrived = WM_APP + 1;
constexpr UINT_PTR kPaceTimer = 1;
}  // namespace

void Mailbox::open(std::function<void()> onMail) {
  onMail_ = std::move(onMail);
  if (handle()) return;
  WindowClass windowClass;
  windowClass.name = "LyrafenMailbox";
  windowClass.cursor = nullptr;
  window_ = createWindow(windowClass, 0, "", 0, 0, 0, 0, 0, HWND_MESSAGE);
}

void Mailbox::post() {
  // The flag goes down before the handler reads the mail, so a post made while it runs
  // brings it back.
  if (!pending_.exchange(true)) {
    HWND window = window_;
    // With no window, or a post that fails, the flag drops so that a later post tries again.
    if (!window || !PostMessageW(window, kMailArrived, 0, 0)) pending_ = false;
  }
}

void Mailbox::collect() {
  if (pending_) deliver();
}

void Mailbox::deliver() {
  if (waiting_) KillTimer(handle(), kPaceTimer);
  waiting_ = false;
  pending_ = false;
  lastDelivery_ = GetTickCount64();
  if (onMail_) onMail_();
}

LRESULT Mailbox::handleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kMailArrived || (msg == WM_TIMER && wp == kPaceTimer)) {
    ULONGLONG since = GetTickCount64() - lastDelivery_;
    // Example: 15 ms after a delivery, the timer is set for 25 ms. If the timer can't be set, the
    // mail is delivered now.
    if (since >= kPaceMs ||
        !SetTimer(handle(), kPaceTimer, static_cast<UINT>(kPaceMs - since), nullptr))
      deliver();
    else
      waiting_ = true;
    return 0;
  }
  if (msg == WM_NCDESTROY) window_ = nullptr;
  return Window::handleMessage(msg, wp, lp);
}

}  // namespace tk
