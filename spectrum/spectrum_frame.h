// One frame of the bar spectrum, apart from any drawing: bars jump up to the new
// magnitude and fall 3 pixels a frame, caps hang 2 pixels above a rising bar and sink 1
// pixel a frame. The result is the list of lines to draw, in the GDI rule (start point
// drawn, end point not).
#pragma once

namespace spectrum {

inline constexpr int kBins = 128;

struct Line {
  int x1, y1, x2, y2;
};

struct FrameLines {
  // At most one bar and one cap per bin.
  Line lines[2 * kBins];
  int count = 0;
};

// Updates `bars` and `peaks` (heights in pixels up from the bottom edge, kept between
// frames) from 128 FFT magnitudes for a canvas of width × height, one bar every `step`
// pixels from column 1, and lists the lines. A step below 1 is taken as 1.
void ComposeFrame(float* bars, float* peaks, const float* fft, int width, int height, int step,
                  FrameLines* out);

}  // namespace spectrum
