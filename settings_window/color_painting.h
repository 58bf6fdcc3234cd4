// The routines that paint the player's three colors on its windows.
#pragma once
#include "state/colors.h"

// Main window, playlist window, spectrum canvas, then the list's backgrounds.
void ApplyBackgroundColor();
// The main window's five labels, then the list's text.
void ApplyFontColor();
