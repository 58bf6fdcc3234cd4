// Toolkit start-up, the message loop and the program's way out.
#pragma once
#include <string>

namespace tk {

// Common controls and COM for the shell dialogs. (The toolkit's window classes are
// registered when their first window is made.)
void Initialise();
// Runs until Quit; returns the exit code given to Quit.
int RunMessageLoop();
// Handles every message already waiting, then returns (keeps the window live in long work).
void ProcessPendingMessages();
void Quit(int exitCode);

// Information box with an OK button; returns when the user closes it.
int ShowMessageBox(const std::string& text, const std::string& title, unsigned style);

}  // namespace tk
