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

// Copies the built probe into `p`'s Plugins\ in place of the CD add-on, before it starts.
bool InstallStreamProbe(const PlayerProcess& p);

// A module loaded in another process, found by its file name (letters in any case).
struct LoadedModule {
  std::string path;
  BYTE* base = nullptr;
};
LoadedModule ModuleOf(DWORD pid, const char* name);

// Runs the probe's ReadStreamVolume on a thread of the player `pid` and reads what it found.
class StreamProbe {
 public:
  explicit StreamProbe(DWORD pid);
  ~StreamProbe();
  StreamProbe(const StreamProbe&) = delete;
  StreamProbe& operator=(const StreamProbe&) = delete;
  bool read(StreamVolumeProbe* out) const;

 private:
  DWORD pid_;
  HMODULE local_ = nullptr;
  HANDLE process_ = nullptr;
};

}  // namespace testsupport
