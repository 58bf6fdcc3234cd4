// The blocks the probe add-on (tests/audio/volume_probe.cpp) fills inside the player's
// process and a test reads back from it (tests/support/stream_probe.h): one layout for both
// sides of the process boundary.
#pragma once
#include <cstdint>

namespace testsupport {

// What ReadStreamVolume found: how many streams are open, and of the last one its handle,
// the volume it plays at, the bytes heard of it, also in seconds (at the stream's own rate,
// as the library converts them), its track's own gain (ReplayGain) and the level of what
// was heard last: the largest of the library's 128 FFT magnitudes of the last 256 samples
// heard (a full-scale sine at a bin's centre is about 1, and the level is proportional to
// the samples' amplitude).
struct StreamVolumeProbe {
  uint32_t openStreams;
  uint32_t handle;
  float volume;
  uint64_t positionBytes;
  double positionSeconds;
  float gain;
  float level;
};

// One end notification of the watched stream, told on its own thread: the stream, whether
// the queued track followed in it (else it ended), and its place and length in bytes read
// at that moment (after a join, the new track's).
struct StreamEndNotice {
  uint32_t handle;
  uint32_t joined;
  uint64_t positionBytes;
  uint64_t lengthBytes;
};
struct StreamEndsProbe {
  uint32_t watched;  // the stream watched; 0 when none
  uint32_t count;
  StreamEndNotice notices[16];
};

}  // namespace testsupport
