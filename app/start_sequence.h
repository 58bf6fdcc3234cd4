// The program's spine: what runs when the main window is created, and the way out.
#pragma once
#include <string>

// The arguments after the program's own path, joined with single blanks.
extern std::string CommandLineText;

void StartSequence();
// The way out: the close button, Alt+F4, the taskbar's "Close" and the end of a session.
void SaveAndExit();
// Windows asks whether the session may end: everything is saved now, since the process
// may be ended without another word.
void SaveBeforeSessionEnd();
