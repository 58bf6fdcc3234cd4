// The player's three colors (0x00BBGGRR) and the routines that paint them.
#pragma once
#include <cstdint>

extern int32_t BackgroundColor;
extern int32_t FontColor;
extern int32_t SpectrumColor;

// Main window, playlist window, spectrum canvas, then the list's backgrounds.
void ApplyBackgroundColor();
// The main window's five labels, then the list's text.
void ApplyFontColor();
