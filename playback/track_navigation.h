// The play mode buttons and the next / previous operations on the playlist.
#pragma once
#include "playback/play_mode.h"

// A click on one of the five mode buttons: the mode, its label and the buttons' visibility,
// stored at once.
void ModeButtonClicked(playback::ModeButton button);
// Start-up: shows the buttons for NowPlaying.mode (by running the matching click handler);
// an Unknown mode leaves all five hidden.
void ShowStoredPlayMode();

// The next button and the end of every track.
void NextTrack();
// The previous button.
void PreviousTrack();
