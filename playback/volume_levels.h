// The volume in volume-bar pixels 0 to 50 (NowPlaying.volume), and as the audio library's
// attribute 0.0 to 1.0; the stored percentage is the setting's (state/settings.h).
#pragma once
#include "state/playback_state.h"

namespace playback {

inline constexpr int kVolumeMax = state::kVolumeMax;

int ClampVolumeX(int x);
float VolumeAttribute(int volume);
// Width of the fill over the 51-pixel track: 1 to 51.
int VolumeFillWidth(int volume);

}  // namespace playback
