// The receiving side: the main window's subclass procedure that answers hand-off messages.
#pragma once
#include <windows.h>

#include <optional>
#include <string>

extern HWND MainWindowHandle;
extern WNDPROC PreviousWndProc;

// Keeps `window` in MainWindowHandle and puts HandoffWindowProc in front of its procedure.
void SubclassMainWindow(HWND window);

// Every message of the main window passes here. A registered hand-off message has its
// payload read out of the sender, stored and its callback run; every message, that one
// included, then goes on to the former procedure.
LRESULT CALLBACK HandoffWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

namespace handoff {

// Reads the description and the payload out of the sending process and acknowledges.
// Empty for anything malformed, unreadable, oversized, empty or sent from this very
// process; then nothing is written into the sender and nothing is allocated beyond the
// fixed limits.
std::optional<std::string> ReceivePayload(WPARAM wParam, LPARAM lParam);

}  // namespace handoff
