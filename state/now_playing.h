// What is playing: the one playback state (state/playback_state.h) and whether the audio
// library is up. Playback changes them; the spectrum, the playlist and the exit read them.
#pragma once
#include "state/playback_state.h"

// The audio library has been initialised (on the first play of the run).
extern bool EngineReady;
extern state::PlaybackState NowPlaying;
