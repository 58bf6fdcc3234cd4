#include "spectrum/spectrum_frame.h"

#include <cmath>

namespace spectrum {

namespace {

// Heights are whole numbers stored as floats; comparisons keep a small margin so that
// float rounding never flips a decision.
constexpr double kMargin = 1e-7;
bool ClearlyAbove(double a, double b) { return a - b > kMargin; }
bool ClearlyBelow(double a, double b) { return b - a > kMargin; }

// Cut toward zero, saturating (a wild magnitude or NaN from the library must not be
// undefined behaviour).
int TruncateToInt(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(v);
}

}  // namespace

void ComposeFrame(float* bars, float* peaks, const float* fft, int width, int height, int step,
                  FrameLines* out) {
  out->count = 0;
  if (step < 1) step = 1;
  const double h = height;
  int k = 0;
  for (long long col = 1; col <= width && k < kBins; col += step, ++k) {
    const int x = static_cast<int>(col);
    const int v = TruncateToInt(static_cast<double>(fft[k]) * h * 20.0);
    double b = bars[k];
    double p = peaks[k];
    if (ClearlyAbove(v, b)) {
      b = v;
      if (ClearlyAbove(b, h - 2)) {
        b = h - 2;
        p = h;
      }
      if (ClearlyAbove(b, p + 2)) p = b + 2;
    } else {
      b -= 3;
      p -= 1;
      if (ClearlyBelow(b, 1)) b = 1;
    }
    bars[k] = static_cast<float>(b);
    peaks[k] = static_cast<float>(p);
    out->lines[out->count++] = Line{x, TruncateToInt(h - b), x, height};
    if (ClearlyAbove(p, 2)) {
      const int y = TruncateToInt(h - p);
      out->lines[out->count++] = Line{x, y, x + 1, y};
    }
  }
}

}  // namespace spectrum
