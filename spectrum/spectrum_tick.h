// The spectrum timer `时钟2`: a frame while the stream plays, a cleared canvas otherwise.
#pragma once

void SpectrumTick();
