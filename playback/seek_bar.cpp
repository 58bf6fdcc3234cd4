#include "playback/seek_bar.h"

#include <algorithm>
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

int64_t SteppedPosition(int64_t positionBytes, int64_t stepBytes, int64_t lengthBytes) {
  if (positionBytes < 0 || lengthBytes <= 0) return -1;
  const int64_t last = lengthBytes - 1;
  // A place past the end (the stream ended, or its length settled shorter) counts from the
  // end, so a step back lands that far before it.
  positionBytes = std::min(positionBytes, lengthBytes);
  // Both within 0..INT64_MAX, so the sum cannot overflow once the step is held to them.
  if (stepBytes >= 0) return stepBytes >= last - positionBytes ? last : positionBytes + stepBytes;
  return -stepBytes >= positionBytes ? 0 : std::min(last, positionBytes + stepBytes);
}

}  // namespace playback
