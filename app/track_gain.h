// ReplayGain as the settings ask for it: the factor a track's samples play at, from its
// tags and the choices of the settings window's playback page.
#pragma once
#include <string>

namespace app {

// 1 when ReplayGain is off. Reads the file's tags on the calling thread: it is asked as a
// track is opened or queued, beside the library's own opening of the same file, whose
// first bytes the system has then just read.
float TrackGainFor(const std::string& path);

}  // namespace app
