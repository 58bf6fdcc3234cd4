#include "handoff/single_instance.h"

#include "handoff/handoff_sender.h"
#include "handoff/handoff_window_proc.h"
#include "handoff/instance_record.h"
#include "handoff/message_registry.h"
#include "handoff/on_handoff_received.h"

namespace handoff {

bool HandOverToRunningCopy(const std::string& commandLineText) {
  HWND running = FindRunningCopy();
  if (!running) return false;
  if (IsIconic(running)) {
    OpenIcon(running);
  } else {
    SetForegroundWindow(running);
  }
  // The answer does not matter: this copy ends either way.
  if (!commandLineText.empty()) SendHandoffMessage(running, kMessageName, commandLineText);
  return true;
}

void BecomeFirstCopy(HWND mainWindow) {
  WriteInstanceRecord(mainWindow);
  SubclassMainWindow(mainWindow);
  RegisterHandoffMessage(kMessageName, OnHandoffReceived);
}

}  // namespace handoff
