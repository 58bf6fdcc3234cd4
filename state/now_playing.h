// What is playing: the stream the player opened last and the path it came from. Playback
// changes these; the spectrum and the exit read them.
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
