// The once-a-second progress display: elapsed time, title scroll, seek-bar fill, and the
// end of the track, which moves on to the next row.
#pragma once
#include <cstdint>

// Stream length over the seek bar's width, from the last progress tick; 0 before any.
extern int64_t BytesPerPixel;
// The byte position last shown or sought to (kept whole: tracks may pass 2^31 bytes).
extern int64_t PositionBytes;

// The tick of `progressTimer`.
void ProgressTick();
// Stops and frees the stream and shows the stopped state.
void ShowStopped();
