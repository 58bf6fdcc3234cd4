// What only the player's own process can see of its playing stream, read there by the probe
// add-on (tests/audio/volume_probe.cpp): a test puts the probe in its copy of the player's
// Plugins\ in place of the CD add-on (the tests play WAV files, which need no add-on) and
// runs the probe's ReadStreamVolume on a thread it starts in the player.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "tests/support/player_driver.h"
#include "tests/support/stream_probe_layout.h"

namespace testsupport {

// The add-on whose place the probe takes.
inline constexpr const char* kProbeAddonName = "bass_cd.dll";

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
