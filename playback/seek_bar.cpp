#include "playback/seek_bar.h"

#include <cmath>

namespace playback {

int64_t BytesPerPixelFor(int64_t lengthBytes) {
  if (lengthBytes <= 0) return 0;
  return lengthBytes / kSeekBarWidth;
}

int FillWidthFor(int64_t positionBytes, int64_t bytesPerPixel) {
  if (bytesPerPixel <= 0 || positionBytes <= 0) return 0;
  // Integer division of non-negative values is the floor; exact for any 64-bit position.
  int64_t pixels = positionBytes / bytesPerPixel;
  return pixels > INT32_MAX ? INT32_MAX : static_cast<int>(pixels);
}

int ClampSeekX(int x) {
  if (x >= kSeekBarWidth) return kSeekBarWidth;
  if (x < kSeekMinimumX) return kSeekMinimumX;
  return x;
}

int64_t SeekBytesFor(SeekPress where, int p, int64_t bytesPerPixel) {
  int pixels = where == SeekPress::OnFill ? p - kFillPressOffset : p;
  if (bytesPerPixel <= 0) return 0;
  return static_cast<int64_t>(pixels) * bytesPerPixel;
}

}  // namespace playback
