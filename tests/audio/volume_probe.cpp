// A test add-on that reads, from inside the player's process, the volume its open stream
// really plays at. It is put in a test copy of the player's Plugins folder in place of an
// add-on, so the player loads it as it loads its add-ons; it decodes nothing. The test runs
// ReadStreamVolume on a thread it starts in the player.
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

// What ReadStreamVolume found: how many streams are open, the last one's handle and the
// volume it plays at.
struct StreamVolumeProbe {
  uint32_t openStreams;
  uint32_t handle;
  float volume;
};

extern "C" __declspec(dllexport) const LyrafenAudioPluginTable* LyrafenAudioPlugin(void) {
  return &kTable;
}

extern "C" __declspec(dllexport) DWORD WINAPI ReadStreamVolume(void* block) {
  auto* probe = static_cast<StreamVolumeProbe*>(block);
  using GetAttribute = BOOL(WINAPI*)(DWORD, DWORD, float*);
  HMODULE bass = GetModuleHandleA("bass.dll");
  auto get = bass ? reinterpret_cast<GetAttribute>(
                        reinterpret_cast<void*>(GetProcAddress(bass, "BASS_ChannelGetAttribute")))
                  : nullptr;
  *probe = StreamVolumeProbe{0, 0, -1.0f};
  if (!get) return 0;
  for (uint32_t h = kFirstStream; h < kFirstStream + kStreamsLooked; ++h) {
    float volume = 0;
    if (get(h, 2 /* volume */, &volume)) {
      ++probe->openStreams;
      probe->handle = h;
      probe->volume = volume;
    }
  }
  return 1;
}
