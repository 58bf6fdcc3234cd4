// The sending side: a later copy hands its command-line text to the running copy.
#pragma once
#include <windows.h>

#include <string>

// This process's id as decimal text; made on first use and kept.
extern std::string OwnProcessIdText;

namespace handoff {

// How long a later copy waits for the running copy to take the message. A copy that is
// merely busy (starting up with a long playlist, scanning a folder) answers well within
// it; one that has not answered by then is taken for hung.
inline constexpr UINT kSendTimeoutMs = 30000;

enum class HandoffOutcome {
  Delivered,   // the receiver read the payload and acknowledged it
  NotTaken,    // answered without acknowledging, or nothing could be sent
  Unanswered,  // no answer within kSendTimeoutMs: the receiver is hung
  TargetGone,  // the target is no live window (it may have closed meanwhile)
};

// Sends the registered message `name` to `target` with a copy of `payload` left in this
// process's memory for the receiver to read, and says how it went. The wait never lasts
// longer than `timeoutMs`, and ends at once when the target's window goes away. What the
// receiver reads and writes stays in place after an unanswered send, for a receiver that
// took the message just before the wait ended.
HandoffOutcome DeliverHandoff(HWND target, const std::string& name, const std::string& payload,
                              UINT timeoutMs = kSendTimeoutMs);

}  // namespace handoff

// DeliverHandoff, true only when the payload was delivered.
bool SendHandoffMessage(HWND target, const std::string& name, const std::string& payload);
