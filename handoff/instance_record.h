// The registry record through which a later copy finds the running one:
// HKEY_CURRENT_USER "Control Panel\Desktop", value "Lyrafen", the main window's handle as
// signed decimal text.
#pragma once
#include <windows.h>

#include <string>

namespace handoff {

inline constexpr const char* kRecordKey = "Control Panel\\Desktop";
inline constexpr const char* kRecordValue = "Lyrafen";

// The stored handle; 0 when the value is missing, empty or not a number.
HWND ReadInstanceRecord();
// Stores `window` as decimal text, creating the key when it is missing.
void WriteInstanceRecord(HWND window);

// The window to hand over to: the stored handle, but only when it names a live main
// window of another copy of this program (its class is the toolkit's form class, its
// caption starts with "Lyrafen" and it belongs to another process). A handle reused by
// some other program's window, or by this very process, gives nullptr.
HWND FindRunningCopy();

// Whether `window` is a main window of a copy of this program other than this process.
bool IsOtherCopysMainWindow(HWND window);

}  // namespace handoff
