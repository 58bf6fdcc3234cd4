// A test add-on that reads, from inside the player's process, the volume its open stream
// really plays at and how much of it has been heard. It is put in a test copy of the player's
// Plugins folder in place of an add-on, so the player loads it as it loads its add-ons; it decodes
// nothing. The test runs ReadStreamVolume on a thread it starts in the player.
#include <windows.h>

#include <cstdint>

#include "audiolib/plugin_abi.h"

namespace {

void* Open(const LyrafenPluginSource*, LyrafenPluginFormat*) { return nullptr; }
size_t Read(void*, float*, size_t) { return 0; }
int Seek(void*, int64_t) { return 0; }
void Close(void*) {}

const LyrafenAudioPluginTable kTable = {
    LYRAFEN_PLUGIN_ABI, "volume probe", Open, Read, Seek, Close};

// Stream handles are given out in order from this one on; a run opens a few hundred at most.
constexpr uint32_t kFirstStream = 0x00010001u, kStreamsLooked = 1u << 16;

}  // namespace

// What ReadStreamVolume found (tests/support/stream_probe.h reads it): how many streams are
// open, and of the last one its handle, its volume and the bytes heard of it.
struct StreamVolumeProbe {
  uint32_t openStreams;
  uint32_t handle;
  float volume;
  uint64_t positionBytes;
};

extern "C" __declspec(dllexport) const LyrafenAudioPluginTable* LyrafenAudioPlugin(void) {
  return &kTable;
}

extern "C" __declspec(dllexport) DWORD WINAPI ReadStreamVolume(void* block) {
  auto* probe = static_cast<StreamVolumeProbe*>(block);
  using GetAttribute = BOOL(WINAPI*)(DWORD, DWORD, float*);
  using GetPosition = uint64_t(WINAPI*)(DWORD, DWORD);
  HMODULE bass = GetModuleHandleA("bass.dll");
  auto get = bass ? reinterpret_cast<GetAttribute>(
                        reinterpret_cast<void*>(GetProcAddress(bass, "BASS_ChannelGetAttribute")))
                  : nullptr;
  auto position = bass ? reinterpret_cast<GetPosition>(reinterpret_cast<void*>(
                             GetProcAddress(bass, "BASS_ChannelGetPosition")))
                       : nullptr;
  *probe = StreamVolumeProbe{0, 0, -1.0f, 0};
  if (!get || !position) return 0;
  for (uint32_t h = kFirstStream; h < kFirstStream + kStreamsLooked; ++h) {
    float volume = 0;
    if (get(h, 2 /* volume */, &volume)) {
      ++probe->openStreams;
      probe->handle = h;
      probe->volume = volume;
      probe->positionBytes = position(h, 0 /* bytes */);
    }
  }
  return 1;
}
