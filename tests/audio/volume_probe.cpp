// A test add-on that reads, from inside the player's process, the volume its open stream
// really plays at and how much of it has been heard, and watches the stream's end
// notifications as the library tells them. It is put in a test copy of the player's
// Plugins folder in place of an add-on, so the player loads it as it loads its add-ons; it decodes
// nothing. The test runs ReadStreamVolume on a thread it starts in the player.
#include <windows.h>

#include <cstdint>

#include "audiolib/plugin_abi.h"
#include "tests/support/stream_probe_layout.h"

using testsupport::StreamEndNotice;
using testsupport::StreamEndsProbe;
using testsupport::StreamVolumeProbe;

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

// The stream handle of the last stream open, or 0; calls `each` for every open one.
template <class Each>
uint32_t LastOpenStream(Each each) {
  using GetAttribute = BOOL(WINAPI*)(DWORD, DWORD, float*);
  HMODULE bass = GetModuleHandleA("bass.dll");
  auto get = bass ? reinterpret_cast<GetAttribute>(
                        reinterpret_cast<void*>(GetProcAddress(bass, "BASS_ChannelGetAttribute")))
                  : nullptr;
  uint32_t last = 0;
  if (!get) return 0;
  for (uint32_t h = kFirstStream; h < kFirstStream + kStreamsLooked; ++h) {
    float volume = 0;
    if (get(h, 2 /* volume */, &volume)) {
      last = h;
      each(h, volume);
    }
  }
  return last;
}

extern "C" __declspec(dllexport) const LyrafenAudioPluginTable* LyrafenAudioPlugin(void) {
  return &kTable;
}

extern "C" __declspec(dllexport) DWORD WINAPI ReadStreamVolume(void* block) {
  auto* probe = static_cast<StreamVolumeProbe*>(block);
  using GetPosition = uint64_t(WINAPI*)(DWORD, DWORD);
  HMODULE bass = GetModuleHandleA("bass.dll");
  auto position = bass ? reinterpret_cast<GetPosition>(reinterpret_cast<void*>(
                             GetProcAddress(bass, "BASS_ChannelGetPosition")))
                       : nullptr;
  using BytesToSeconds = double(WINAPI*)(DWORD, uint64_t);
  auto seconds = bass ? reinterpret_cast<BytesToSeconds>(reinterpret_cast<void*>(
                            GetProcAddress(bass, "BASS_ChannelBytes2Seconds")))
                      : nullptr;
  using GetAttribute = BOOL(WINAPI*)(DWORD, DWORD, float*);
  auto attribute = bass ? reinterpret_cast<GetAttribute>(reinterpret_cast<void*>(
                              GetProcAddress(bass, "BASS_ChannelGetAttribute")))
                        : nullptr;
  using GetData = DWORD(WINAPI*)(DWORD, void*, DWORD);
  auto data = bass ? reinterpret_cast<GetData>(
                         reinterpret_cast<void*>(GetProcAddress(bass, "BASS_ChannelGetData")))
                   : nullptr;
  *probe = StreamVolumeProbe{0, 0, -1.0f, 0, -1.0, -1.0f, -1.0f};
  if (!position || !seconds || !attribute || !data) return 0;
  LastOpenStream([&](uint32_t h, float volume) {
    ++probe->openStreams;
    probe->handle = h;
    probe->volume = volume;
    probe->positionBytes = position(h, 0 /* bytes */);
    probe->positionSeconds = seconds(h, probe->positionBytes);
    if (!attribute(h, 0x10000 /* the track's gain */, &probe->gain)) probe->gain = -1.0f;
    float fft[128] = {};
    probe->level = -1.0f;
    if (data(h, fft, 0x80000000u /* 256-sample FFT */) != ~DWORD{0}) {
      probe->level = 0;
      for (float m : fft)
        if (m > probe->level) probe->level = m;
    }
  });
  return 1;
}

namespace {

SRWLOCK endsLock = SRWLOCK_INIT;
StreamEndsProbe ends{};

void CALLBACK OnStreamEnd(DWORD /*sync*/, DWORD channel, DWORD data, void* /*user*/) {
  using GetQword = uint64_t(WINAPI*)(DWORD, DWORD);
  HMODULE bass = GetModuleHandleA("bass.dll");
  auto position = reinterpret_cast<GetQword>(
      reinterpret_cast<void*>(GetProcAddress(bass, "BASS_ChannelGetPosition")));
  auto length = reinterpret_cast<GetQword>(
      reinterpret_cast<void*>(GetProcAddress(bass, "BASS_ChannelGetLength")));
  const StreamEndNotice notice{channel, data, position(channel, 0), length(channel, 0)};
  AcquireSRWLockExclusive(&endsLock);
  if (ends.count < sizeof ends.notices / sizeof ends.notices[0])
    ends.notices[ends.count++] = notice;
  ReleaseSRWLockExclusive(&endsLock);
}

}  // namespace

// Sets an end sync of its own on the last stream open, beside the player's; `watched` says
// which stream (0: none open, or the sync was refused). What was told before is forgotten.
extern "C" __declspec(dllexport) DWORD WINAPI WatchStreamEnds(void* block) {
  auto* probe = static_cast<StreamEndsProbe*>(block);
  using SetSync =
      DWORD(WINAPI*)(DWORD, DWORD, uint64_t, void(CALLBACK*)(DWORD, DWORD, DWORD, void*), void*);
  HMODULE bass = GetModuleHandleA("bass.dll");
  auto setSync = bass ? reinterpret_cast<SetSync>(
                            reinterpret_cast<void*>(GetProcAddress(bass, "BASS_ChannelSetSync")))
                      : nullptr;
  AcquireSRWLockExclusive(&endsLock);
  ends = StreamEndsProbe{};
  ReleaseSRWLockExclusive(&endsLock);
  const uint32_t stream = LastOpenStream([](uint32_t, float) {});
  const bool set =
      setSync && stream != 0 && setSync(stream, 2 /* end */, 0, &OnStreamEnd, nullptr) != 0;
  AcquireSRWLockExclusive(&endsLock);
  ends.watched = set ? stream : 0;
  *probe = ends;
  ReleaseSRWLockExclusive(&endsLock);
  return 1;
}

// What the watched stream has told so far.
extern "C" __declspec(dllexport) DWORD WINAPI ReadStreamEnds(void* block) {
  AcquireSRWLockExclusive(&endsLock);
  *static_cast<StreamEndsProbe*>(block) = ends;
  ReleaseSRWLockExclusive(&endsLock);
  return 1;
}
