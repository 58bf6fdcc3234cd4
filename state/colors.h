// The player's three colors (0x00BBGGRR): read from the settings at start-up, changed by
// the settings window, painted by the windows and read afresh by every spectrum frame.
#pragma once
#include <cstdint>

namespace state {
// The colors of a first start and of the settings window's "恢复默认"; a missing key of
// the settings file reads as these too.
inline constexpr int32_t kDefaultBackgroundColor = 3289650;  // RGB(50, 50, 50)
inline constexpr int32_t kDefaultFontColor = 57472;          // RGB(128, 224, 0)
inline constexpr int32_t kDefaultSpectrumColor = 57472;
}  // namespace state

extern int32_t BackgroundColor;
extern int32_t FontColor;
extern int32_t SpectrumColor;
