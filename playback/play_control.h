// Starting, pausing and resuming playback, and the main window's state display that goes
// with it (caption, title line, state label, play/pause buttons, the two timers).
#pragma once
#include "state/playback_state.h"

// Opens and plays `row` from its start, dropping any previous stream; the selection
// follows. A row that is not listed plays nothing and counts as none.
void Play(int row);
// The playlist's activation (double click, Enter): plays the selected row.
void PlaySelected();
// The play button: resume a paused stream, else play the selection, else ask for songs.
void PlayButtonClick();
// The pause button: pauses a playing stream; does nothing otherwise.
void PauseTrack();

// The audio library's own state of NowPlaying.stream, asked now: a track that ended shows
// here before the player has noticed.
state::StreamState LiveStreamState();
// Shows NowPlaying.streamState: caption, state label, play or pause, the timers.
void ShowStreamState();
