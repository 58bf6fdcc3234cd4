// The five play mode buttons: the mode, its label and which buttons show.
#pragma once
#include "playback/play_mode.h"

// A click on one of the five mode buttons: the mode, its label and the buttons' visibility,
// stored at once.
void ModeButtonClicked(playback::ModeButton button);
// Start-up: shows the buttons for NowPlaying.mode (by running the matching click handler);
// an Unknown mode leaves all five hidden.
void ShowStoredPlayMode();
