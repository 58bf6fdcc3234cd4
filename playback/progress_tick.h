// The once-a-second progress display: elapsed time, title scroll, seek-bar fill, and the
// end of the track, which moves on to the next row.
#pragma once

// The tick of `progressTimer`.
void ProgressTick();
// The end of the current track (or a row that could not be opened): shows the stop and
// starts the row that follows by the play mode, unless the list is empty.
void MoveOnFromEndedTrack();
// Stops and frees the stream and shows the stopped state.
void ShowStopped();
