/*
 * Converts volume-bar pixels: clamps a press into range, scales it for the library, and widens the
 * fill by one.
 */
#include "playback/volume_levels.h"

namespace playback {

int ClampVolumeX(int x) {
  if (x >= kVolumeMax) return kVolumeMax;
  if (x < 0) return 0;
  return x;
}

// 25 pixels gives 0.5 and 50 gives 1.0.
float VolumeAttribute(int volume) { return static_cast<float>(volume / 50.0); }

// Volume 0 still draws one pixel, and 50 draws all 51.
int VolumeFillWidth(int volume) { return volume + 1; }

}  // namespace playback
