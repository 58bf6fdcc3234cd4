// Starting, pausing and resuming playback, and the main window's state display that goes
// with it (caption, title line, state label, play/pause buttons, the two timers).
#pragma once
#include <cstdint>
#include <string>

// The audio library has been initialised (on the first play of the run).
extern bool EngineReady;
// The stream last opened; 0 when opening failed; after a stop it still holds the freed
// handle.
extern uint32_t CurrentStream;
// The path of the row last started.
extern std::string CurrentPath;

// Opens and plays row SelectedRow from its start, dropping any previous stream.
void PlaySelected();
// The play button: resume a paused stream, else play the selection, else ask for songs.
void PlayButtonClick();
// The pause button: pauses a playing stream; does nothing otherwise.
void PauseTrack();
