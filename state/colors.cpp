/*
 * The three colors start at their defaults until settings are read.
 */
#include "state/colors.h"

int32_t BackgroundColor = state::kDefaultBackgroundColor;
int32_t FontColor = state::kDefaultFontColor;
int32_t SpectrumColor = state::kDefaultSpectrumColor;
