// The sending side: a later copy hands its command-line text to the running copy.
#pragma once
#include <windows.h>

#include <string>

// This process's id as decimal text; made on first use and kept.
extern std::string OwnProcessIdText;

namespace handoff {
// How long a later copy waits for the running copy to take the message.
inline constexpr UINT kSendTimeoutMs = 5000;
}  // namespace handoff

// Sends the registered message `name` to `target` with `payload` left in this process's
// memory for the receiver to read. True when the receiver acknowledged; false when the
// target is no live window, the payload is empty or too large, or no acknowledgement came
// within the time-out (the wait never lasts longer than that).
bool SendHandoffMessage(HWND target, const std::string& name, const std::string& payload);
