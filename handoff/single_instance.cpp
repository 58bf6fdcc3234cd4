#include "handoff/single_instance.h"

#include "handoff/handoff_sender.h"
#include "handoff/handoff_window_proc.h"
#include "handoff/handoff_wire.h"
#include "handoff/instance_record.h"
#include "handoff/message_registry.h"
#include "handoff/on_handoff_received.h"
#include "text/code_page.h"
#include "text/utf8.h"
#include "toolkit/message_loop.h"

namespace handoff {

namespace {

// The holder only reads and writes the registry and sets a handler, so the
// wait is short; should a copy hang inside anyway, the others go on without the lock.
constexpr DWORD kLockWaitMs = 10000;
// Running copies that vanish while being handed the file, before this copy takes over.
constexpr int kAttempts = 3;

class InstanceLock {
 public:
  InstanceLock() : mutex_(CreateMutexW(nullptr, FALSE, text::Wide(kInstanceMutexName).c_str())) {
    if (!mutex_) return;
    DWORD waited = WaitForSingleObject(mutex_, kLockWaitMs);
    // An abandoned lock (its holder died) is ours now, and what it guards is a registry
    // value that is read afresh anyway.
    owned_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
  }
  ~InstanceLock() {
    if (owned_) ReleaseMutex(mutex_);
    if (mutex_) CloseHandle(mutex_);
  }
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

 private:
  HANDLE mutex_;
  bool owned_ = false;
};

void BecomeFirstCopy(tk::Form& mainWindow) {
  WriteInstanceRecord(mainWindow.handle());
  ListenForHandoffs(mainWindow);
  RegisterHandoffMessage(kMessageName, OnHandoffReceived);
}

void BringForward(HWND running) {
  // Restored without waiting for the running copy's answer: a hung copy must not hang
  // this one before it can say so.
  if (IsIconic(running)) {
    ShowWindowAsync(running, SW_RESTORE);
  } else {
    SetForegroundWindow(running);
  }
}

}  // namespace

std::string HandoffFailedText(const std::string& path) {
  return "正在运行的 Lyrafen 没有响应，这个文件没有交给它：\r\n" + path;
}

InstanceRole SettleInstanceRole(tk::Form& mainWindow, const std::string& commandLineText) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    HWND running = nullptr;
    {
      InstanceLock lock;
      running = FindRunningCopy();
      if (!running) {
        BecomeFirstCopy(mainWindow);
        return InstanceRole::FirstCopy;
      }
    }
    BringForward(running);
    if (commandLineText.empty()) return InstanceRole::LaterCopy;
    // The message carries the path in the system's code page, as every copy reads it, or
    // marked as UTF-8 when the code page cannot hold it.
    switch (DeliverHandoff(running, kMessageName,
                           EncodePayload(commandLineText, text::SystemCodePage()))) {
      case HandoffOutcome::Delivered:
        return InstanceRole::LaterCopy;
      case HandoffOutcome::TargetGone:
        continue;  // it closed meanwhile: look again, this copy may be the first now
      case HandoffOutcome::Unanswered:
      case HandoffOutcome::NotTaken:
        tk::ShowMessageBox(HandoffFailedText(commandLineText), "Lyrafen",
                           MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
        return InstanceRole::LaterCopy;
    }
  }
  // Running copies keep vanishing under this one's hands: it carries on as the first.
  InstanceLock lock;
  BecomeFirstCopy(mainWindow);
  return InstanceRole::FirstCopy;
}

}  // namespace handoff
