#include "playback/volume_levels.h"

#include "state/settings_values.h"

namespace playback {

int ClampVolumeX(int x) {
  if (x >= kVolumeMax) return kVolumeMax;
  if (x < 0) return 0;
  return x;
}

float VolumeAttribute(int volume) { return static_cast<float>(volume / 50.0); }

int VolumeFillWidth(int volume) { return volume + 1; }

std::string StoredVolumeText(int volume) {
  return state::IntToText(static_cast<int64_t>(volume) * 2);
}

int VolumeFromStored(const std::string& storedText) {
  return ClampVolumeX(state::Truncate(state::ToNumber(storedText) / 2));
}

}  // namespace playback
