// One running copy: the start-up checks that hand a later copy's file to the first copy.
#pragma once
#include <windows.h>

#include <string>

namespace handoff {

inline constexpr const char* kMessageName = "Lyrafen";

// When another copy of the program is running: brings its main window forward (restoring
// it when minimised), hands it `commandLineText` when that is not empty, and returns true;
// the caller then ends. Returns false when this is the first copy.
bool HandOverToRunningCopy(const std::string& commandLineText);

// The first copy: records `mainWindow` in the registry, subclasses it and registers the
// hand-off message with OnHandoffReceived.
void BecomeFirstCopy(HWND mainWindow);

}  // namespace handoff
