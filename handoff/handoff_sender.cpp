#include "handoff/handoff_sender.h"

#include <memory>

#include "handoff/handoff_wire.h"

std::string OwnProcessIdText;

namespace handoff {

HandoffOutcome DeliverHandoff(HWND target, const std::string& name, const std::string& payload) {
  UINT number = RegisterWindowMessageA(name.c_str());
  if (OwnProcessIdText.empty() || OwnProcessIdText == "0")
    OwnProcessIdText = std::to_string(GetCurrentProcessId());
  if (!IsWindow(target)) return HandoffOutcome::TargetGone;
  if (number == 0 || payload.empty() || payload.size() > kMaxPayloadLength)
    return HandoffOutcome::NotTaken;

  // The cell, the description and the payload all stay alive until the send has returned,
  // whether it was answered or timed out.
  auto cell = std::make_unique<volatile char>(1);
  Description d;
  d.ackAddress = reinterpret_cast<uintptr_t>(cell.get());
  d.payloadLength = payload.size();
  d.payloadAddress = reinterpret_cast<uintptr_t>(payload.data());
  const std::string description = BuildDescription(d);
  std::optional<uint64_t> wParam = EncodeWParam(OwnProcessIdText, description.size());
  if (!wParam) return HandoffOutcome::NotTaken;

  // No SMTO_ABORTIFHUNG: Windows calls a window hung after a few seconds without reading
  // messages, which a copy busy starting up easily is. Such a copy gets the whole wait.
  DWORD_PTR result = 0;
  LRESULT answered = SendMessageTimeoutA(target, number, static_cast<WPARAM>(*wParam),
                                         reinterpret_cast<LPARAM>(description.data()), SMTO_NORMAL,
                                         kSendTimeoutMs, &result);
  if (*cell == 2) return HandoffOutcome::Delivered;
  if (!IsWindow(target)) return HandoffOutcome::TargetGone;
  return answered ? HandoffOutcome::NotTaken : HandoffOutcome::Unanswered;
}

}  // namespace handoff

bool SendHandoffMessage(HWND target, const std::string& name, const std::string& payload) {
  return handoff::DeliverHandoff(target, name, payload) == handoff::HandoffOutcome::Delivered;
}
