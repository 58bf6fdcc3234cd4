// The spectrum timer `spectrumTimer`: a frame while the stream plays, a cleared canvas otherwise.
#pragma once

void SpectrumTick();
