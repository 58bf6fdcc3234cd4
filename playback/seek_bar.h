// Arithmetic of the 260-pixel seek bar: how far the fill reaches for a byte position and
// which byte a press lands on. Byte counts are 64-bit throughout, so tracks past 2 GiB of
// decoded audio show and seek right.
#pragma once
#include <cstdint>

namespace playback {

inline constexpr int kSeekBarWidth = 260;
// Presses left of this x are taken as this x.
inline constexpr int kSeekMinimumX = 5;
// A press on the fill lands this many pixels before the pressed point.
inline constexpr int kFillPressOffset = 3;

// Stream length over the bar width, cut toward zero; 0 for a failed length (-1) or a
// stream shorter than the bar.
int64_t BytesPerPixelFor(int64_t lengthBytes);

// Fill width for a position: floor(position / bytesPerPixel). With no usable
// bytes-per-pixel (a stream shorter than the bar, or gone) the bar is shown empty, and a
// failed position (-1) never gives a negative width.
int FillWidthFor(int64_t positionBytes, int64_t bytesPerPixel);

int ClampSeekX(int x);

enum class SeekPress { OnFill, OnTrack };
// Byte position for a press at the (already clamped) pixel p.
int64_t SeekBytesFor(SeekPress where, int p, int64_t bytesPerPixel);

// A seek key: the byte position `stepBytes` away from `positionBytes` (back for a negative
// step), held inside the stream, from its start to its last byte; a position past the end
// steps from the end. A failed position or length (negative) gives -1: there is nowhere to
// go.
int64_t SteppedPosition(int64_t positionBytes, int64_t stepBytes, int64_t lengthBytes);

}  // namespace playback
