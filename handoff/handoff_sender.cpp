#include "handoff/handoff_sender.h"

#include <memory>

#include "handoff/handoff_wire.h"
#include "text/utf8.h"

std::string OwnProcessIdText;

namespace handoff {

namespace {

// Everything a receiver reads and writes in this process: the acknowledgement byte, the
// payload and the description naming both. A receiver that took the message reads and
// writes them until its handler returns, which may be after this copy stopped waiting.
struct Outbox {
  volatile char ack = 1;
  std::string payload;
  std::string description;
};

}  // namespace

HandoffOutcome DeliverHandoff(HWND target, const std::string& name, const std::string& payload,
                              UINT timeoutMs) {
  UINT number = RegisterWindowMessageW(text::Wide(name).c_str());
  if (OwnProcessIdText.empty() || OwnProcessIdText == "0")
    OwnProcessIdText = std::to_string(GetCurrentProcessId());
  if (!IsWindow(target)) return HandoffOutcome::TargetGone;
  if (number == 0 || payload.empty() || payload.size() > kMaxPayloadLength)
    return HandoffOutcome::NotTaken;

  auto outbox = std::make_unique<Outbox>();
  outbox->payload = payload;
  Description d;
  d.ackAddress = reinterpret_cast<uintptr_t>(&outbox->ack);
  d.payloadLength = outbox->payload.size();
  d.payloadAddress = reinterpret_cast<uintptr_t>(outbox->payload.data());
  outbox->description = BuildDescription(d);
  std::optional<uint64_t> wParam = EncodeWParam(OwnProcessIdText, outbox->description.size());
  if (!wParam) return HandoffOutcome::NotTaken;

  // No SMTO_ABORTIFHUNG: Windows calls a window hung after a few seconds without reading
  // messages, which a copy busy starting up easily is. Such a copy gets the whole wait.
  DWORD_PTR result = 0;
  LRESULT answered = SendMessageTimeoutW(target, number, static_cast<WPARAM>(*wParam),
                                         reinterpret_cast<LPARAM>(outbox->description.data()),
                                         SMTO_NORMAL, timeoutMs, &result);
  // The acknowledgement is a receiver's last touch of the outbox. Without it, a receiver
  // may still be reading it and may yet write there: one that took the message just before
  // the wait ended, or one that answered before it was done. The outbox then stays for as
  // long as this process runs, a few hundred bytes per attempt.
  if (outbox->ack == 2) return HandoffOutcome::Delivered;
  outbox.release();
  if (!IsWindow(target)) return HandoffOutcome::TargetGone;
  return answered ? HandoffOutcome::NotTaken : HandoffOutcome::Unanswered;
}

}  // namespace handoff

bool SendHandoffMessage(HWND target, const std::string& name, const std::string& payload) {
  return handoff::DeliverHandoff(target, name, payload) == handoff::HandoffOutcome::Delivered;
}
