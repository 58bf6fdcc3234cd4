/*
 * Defines the playback state and the engine flag, which starts false.
 */
#include "state/now_playing.h"

bool EngineReady = false;
state::PlaybackState NowPlaying;
