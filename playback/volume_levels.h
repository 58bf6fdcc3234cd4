// The volume in its three forms: volume-bar pixels 0 to 50 (NowPlaying.volume), the audio
// library's attribute 0.0 to 1.0, and the stored percentage ("音量大小", twice the pixels).
#pragma once
#include <string>

namespace playback {

inline constexpr int kVolumeMax = 50;

int ClampVolumeX(int x);
float VolumeAttribute(int volume);
// Width of the fill over the 51-pixel track: 1 to 51.
int VolumeFillWidth(int volume);
std::string StoredVolumeText(int volume);
// The stored percentage halved and cut toward zero; a hand-edited value outside 0 to 100
// is held to the bar's range rather than amplifying past full scale.
int VolumeFromStored(const std::string& storedText);

}  // namespace playback
