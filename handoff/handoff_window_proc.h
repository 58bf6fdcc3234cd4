// The receiving side: the main window answers hand-off messages.
#pragma once
#include <windows.h>

#include <optional>
#include <string>

#include "toolkit/form.h"

extern HWND MainWindowHandle;

// Keeps `mainWindow`'s handle in MainWindowHandle and has the form hand its registered
// messages to ReceiveHandoffMessage.
void ListenForHandoffs(tk::Form& mainWindow);

// A registered hand-off message has its payload read out of the sender, stored and its
// callback run; any other message is left alone. False when the message was not a
// hand-off message or brought nothing.
bool ReceiveHandoffMessage(UINT message, WPARAM wParam, LPARAM lParam);

namespace handoff {

// Reads the description and the payload out of the sending process and acknowledges.
// Empty for anything malformed, unreadable, oversized, empty or sent from this very
// process; then nothing is written into the sender and nothing is allocated beyond the
// fixed limits.
std::optional<std::string> ReceivePayload(WPARAM wParam, LPARAM lParam);

}  // namespace handoff
