// What only the player's own process can see of its playing stream, read there by the probe
// add-on (tests/audio/volume_probe.cpp): a test puts the probe in its copy of the player's
// Plugins\ in place of the CD add-on (the tests play WAV files, which need no add-on) and
// runs the probe's ReadStreamVolume on a thread it starts in the player.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "tests/support/player_driver.h"

namespace testsupport {

// The add-on whose place the probe takes.
inline constexpr const char* kProbeAddonName = "bass_cd.dll";

// What ReadStreamVolume found: how many streams are open, and of the last one its handle,
// the volume it plays at and the bytes heard of it. The same layout as the probe's own.
struct StreamVolumeProbe {
  uint32_t openStreams;
  uint32_t handle;
  float volume;
  uint64_t positionBytes;
};

// One end notification of the watched stream, told on its own thread: the stream, whether
// the queued track followed in it (else it ended), and its place and length in bytes read
// at that moment (after a join, the new track's). The same layout as the probe's own.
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

// Copies the built probe into `p`'s Plugins\ in place of the CD add-on, before it starts.
bool InstallStreamProbe(const PlayerProcess& p);

// A module loaded in another process, found by its file name (letters in any case).
struct LoadedModule {
  std::string path;
  BYTE* base = nullptr;
};
LoadedModule ModuleOf(DWORD pid, const char* name);

// Runs the probe's exports on a thread of the player `pid` and reads what they found.
class StreamProbe {
 public:
  explicit StreamProbe(DWORD pid);
  ~StreamProbe();
  StreamProbe(const StreamProbe&) = delete;
  StreamProbe& operator=(const StreamProbe&) = delete;
  bool read(StreamVolumeProbe* out) const;
  // Sets the probe's own end sync on the stream open last (beside the player's) and
  // forgets what it was told before.
  bool watchEnds(StreamEndsProbe* out) const;
  // The notifications told since watchEnds.
  bool readEnds(StreamEndsProbe* out) const;

 private:
  // Runs the probe's export `entry` on a thread of the player with a block of `size` bytes
  // and copies the block back into `out`.
  bool run(const char* entry, void* out, size_t size) const;

  DWORD pid_;
  HMODULE local_ = nullptr;
  HANDLE process_ = nullptr;
};

}  // namespace testsupport
