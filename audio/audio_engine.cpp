#include "audio/audio_engine.h"

#include <windows.h>

#include "audio/bass_binding.h"
#include "audio/trace.h"
#include "state/paths.h"
#include "text/utf8.h"

AudioEngine Engine;

namespace {

// The format add-ons, loaded in this order from the Plugins folder.
const char* const kPluginPaths[] = {
    "\\Plugins\\bass_ape.dll",   // 1
    "\\Plugins\\bass_flac.dll",  // 2
    "\\Plugins\\bass_aac.dll",   // 3
    "\\Plugins\\bass_ac3.dll",   // 4
    "\\Plugins\\bass_alac.dll",  // 5
    "\\Plugins\\bass_cd.dll",    // 6
    "\\Plugins\\bass_mpc.dll",   // 7
    "\\Plugins\\bass_tta.dll",   // 8
    "\\Plugins\\bass_wma.dll",   // 9
    "\\Plugins\\bass_wv.dll",    // 10
};

}  // namespace

AudioEngine::AudioEngine() {
  // Libraries the program binds by name are looked for in Plugins\ first. The engine is
  // made before ProgramDir is set, so it finds the executable's directory itself.
  std::string dir = ProgramDir.empty() ? state::ProgramDirectory() : ProgramDir;
  SetDllDirectoryW(text::Wide(dir + "\\Plugins\\").c_str());
}

AudioEngine::~AudioEngine() = default;

AudioEngine::AudioEngine(const AudioEngine&) = default;

void AudioEngine::LoadPlugins() {
  for (const char* path : kPluginPaths)
    audio::bass::PluginLoad(text::Wide(ProgramDir + path).c_str(), kBassUnicode);
}

bool AudioEngine::Init(int device, int frequency, int flags, int window) {
  // Before the library starts, so a device it cannot open is traced too.
  audio::StartTrace();
  return audio::bass::Init(device, static_cast<DWORD>(frequency), static_cast<DWORD>(flags),
                           reinterpret_cast<HWND>(static_cast<intptr_t>(window)), nullptr);
}

bool AudioEngine::Free() { return audio::bass::Free(); }

uint32_t AudioEngine::OpenStream(const std::string& path, const std::vector<uint8_t>& data,
                                 const std::string& url, int offset) {
  if (path.empty() && data.empty() && url.empty()) return 0;
  // The offset is widened with its sign: a negative one reaches the library as such.
  const uint64_t wideOffset = static_cast<uint64_t>(static_cast<int64_t>(offset));
  // Files are opened by their full Unicode name.
  const std::wstring widePath = text::Wide(path);
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(widePath.c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    FindClose(search);
    return audio::bass::StreamCreateFile(FALSE, widePath.c_str(), wideOffset, 0, kBassUnicode);
  }
  if (!data.empty()) {
    return audio::bass::StreamCreateFile(TRUE, data.data(), wideOffset, data.size(), 0);
  }
  if (!url.empty()) {
    return audio::bass::StreamCreateURL(url.c_str(), static_cast<DWORD>(offset), 0, nullptr,
                                        nullptr);
  }
  // Never reached the library, which traces the failures it sees.
  audio::Trace("open failed: " + path + ": no such file or folder");
  return 0;
}

bool AudioEngine::Play(uint32_t handle, int restart) {
  if (handle == 0) return false;
  return audio::bass::ChannelPlay(handle, restart);
}

bool AudioEngine::Pause(uint32_t handle) { return audio::bass::ChannelPause(handle); }

bool AudioEngine::Stop(uint32_t handle) { return audio::bass::ChannelStop(handle); }

int64_t AudioEngine::GetPosition(uint32_t handle) {
  return static_cast<int64_t>(audio::bass::ChannelGetPosition(handle, kBassPosByte));
}

bool AudioEngine::SetPosition(uint32_t handle, int64_t position) {
  return audio::bass::ChannelSetPosition(handle, static_cast<uint64_t>(position), kBassPosByte);
}

int64_t AudioEngine::GetLength(uint32_t handle) {
  return static_cast<int64_t>(audio::bass::ChannelGetLength(handle, kBassPosByte));
}

state::StreamState AudioEngine::IsActive(uint32_t handle) {
  switch (audio::bass::ChannelIsActive(handle)) {
    case kBassPlaying:
      return state::StreamState::Playing;
    case kBassStalled:
      return state::StreamState::Stalled;
    case kBassPaused:
      return state::StreamState::Paused;
    default:
      return state::StreamState::Stopped;
  }
}

bool AudioEngine::CloseStream(uint32_t handle) { return audio::bass::StreamFree(handle); }

namespace {
// On the library's stream thread: only posts, so the window thread does the work.
void CALLBACK PostEnd(DWORD /*sync*/, DWORD channel, DWORD data, void* user) {
  PostMessageW(static_cast<HWND>(user), AudioEngine::EndMessage(), channel, data);
}
}  // namespace

unsigned AudioEngine::EndMessage() {
  static const UINT message = RegisterWindowMessageW(L"Lyrafen.StreamEnd");
  return message;
}

bool AudioEngine::NotifyEnd(uint32_t handle, void* window) {
  return audio::bass::ChannelSetSync(handle, kBassSyncEnd, 0, &PostEnd, window) != 0;
}

bool AudioEngine::QueueNext(uint32_t handle, const std::string& path, float gain) {
  if (path.empty()) return audio::bass::StreamQueueFile(handle, nullptr, 0);
  // Taken by the queue call below for the track it queues.
  audio::bass::ChannelSetAttribute(handle, kBassAttribQueuedGain, gain);
  return audio::bass::StreamQueueFile(handle, text::Wide(path).c_str(), kBassUnicode);
}

int AudioEngine::GetFFT(uint32_t handle, std::vector<float>& fft) {
  // The caller's vector is reused: the spectrum asks 33 times a second.
  fft.assign(kFftBins, 0.0f);
  DWORD result = audio::bass::ChannelGetData(handle, fft.data(), kBassDataFft256);
  if (result == kBassBadDword) fft.assign(kFftBins, 0.0f);
  return static_cast<int>(result);
}

bool AudioEngine::SetAttribute(float volume, uint32_t handle) {
  if (handle == 0) return false;
  return audio::bass::ChannelSetAttribute(handle, kBassAttribVolume, volume);
}

bool AudioEngine::SetGain(uint32_t handle, float gain) {
  if (handle == 0) return false;
  return audio::bass::ChannelSetAttribute(handle, kBassAttribGain, gain);
}

double AudioEngine::BytesToSeconds(uint32_t handle, int64_t bytes) {
  return audio::bass::ChannelBytes2Seconds(handle, static_cast<uint64_t>(bytes));
}

int64_t AudioEngine::SecondsToBytes(uint32_t handle, double seconds) {
  return static_cast<int64_t>(audio::bass::ChannelSeconds2Bytes(handle, seconds));
}

double AudioEngine::PositionSeconds(uint32_t handle) {
  const int64_t bytes = GetPosition(handle);
  return bytes < 0 ? -1.0 : BytesToSeconds(handle, bytes);
}

int AudioEngine::LastError() { return audio::bass::ErrorGetCode(); }
