// The player's three colors (0x00BBGGRR): read from the settings at start-up, changed by
// the settings window, painted by the windows and read afresh by every spectrum frame.
#pragma once
#include <cstdint>

extern int32_t BackgroundColor;
extern int32_t FontColor;
extern int32_t SpectrumColor;
