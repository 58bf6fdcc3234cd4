// Starting, pausing and resuming playback, and the main window's state display that goes
// with it (caption, title line, state label, play/pause buttons, the two timers).
#pragma once

// Opens and plays row SelectedRow from its start, dropping any previous stream.
void PlaySelected();
// The play button: resume a paused stream, else play the selection, else ask for songs.
void PlayButtonClick();
// The pause button: pauses a playing stream; does nothing otherwise.
void PauseTrack();
