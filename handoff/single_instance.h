// One running copy: the start-up step that settles whether this copy is the first one and,
// when it is not, hands its file to the first copy.
#pragma once
#include <windows.h>

#include <string>

#include "toolkit/form.h"

namespace handoff {

// Held while a starting copy looks for a running one and, finding none, records itself:
// copies started together then find each other instead of all becoming "first".
inline constexpr const char* kInstanceMutexName = "Local\\Lyrafen.SingleInstance";

enum class InstanceRole { FirstCopy, LaterCopy };

// In one step that no other starting copy can cut into: when no other copy runs, records
// `mainWindow` in the registry, has it answer hand-off messages, registers the hand-off message
// with OnHandoffReceived and returns FirstCopy. Otherwise brings the running copy's main window
// forward (restoring it when minimised), hands it `commandLineText` when that is not
// empty, and returns LaterCopy; the caller then ends. A running copy that closes meanwhile
// leaves this copy to be the first; one that does not take the file within the hand-off's
// time-out is hung, and the user is told which file did not reach it.
InstanceRole SettleInstanceRole(tk::Form& mainWindow, const std::string& commandLineText);

// The text the user reads when the running copy did not take `path`.
std::string HandoffFailedText(const std::string& path);

}  // namespace handoff
