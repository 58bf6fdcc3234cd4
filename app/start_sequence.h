// The program's spine: what runs when the main window is created, and the way out.
#pragma once
#include <string>

// The arguments after the program's own path, joined with single blanks.
extern std::string CommandLineText;

void StartSequence();
void SaveAndExit();
