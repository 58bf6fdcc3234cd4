// The once-a-second progress display: elapsed time, title scroll, seek-bar fill, and the
// end of the track, which moves on to the next row.
#pragma once

// The tick of `progressTimer`.
void ProgressTick();
