// The bar spectrum on a canvas: one frame from the engine's FFT of `handle`, composed off
// screen and shown in one copy. The bars move on every frame, seen or not; a frame the
// canvas already shows is neither drawn nor copied again.
#pragma once
#include <cstdint>

namespace tk {
class Canvas;
}

// color1 / color2: a vertical gradient behind the bars (both 0: the canvas's background
// only); one bar every `step` pixels. A failed FFT request leaves the last frame.
void DrawSpectrum(tk::Canvas& target, uint32_t handle, int color1 = 0, int color2 = 0,
                  int barColor = 0xFFFF, int step = 3);

// Bars and caps back at the bottom, as at program start.
void ResetSpectrumBars();
