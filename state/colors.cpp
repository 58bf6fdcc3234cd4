#include "state/colors.h"

int32_t BackgroundColor = 3289650;
int32_t FontColor = 57472;
int32_t SpectrumColor = 57472;
