#include "audio/audio_engine.h"

#include <windows.h>

#include <cmath>
#include <cstring>

#include "audio/bass_binding.h"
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

// An ID3v1 block is 128 bytes and need not hold a zero byte: never read past it.
constexpr size_t kId3v1Size = 128;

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
    audio::bass::PluginLoad(text::Wide(ProgramDir + path).c_str(), audio::bass::kUnicode);
}

int AudioEngine::Init(int device, int frequency, int flags, int window) {
  return audio::bass::Init(device, static_cast<DWORD>(frequency), static_cast<DWORD>(flags),
                           reinterpret_cast<HWND>(static_cast<intptr_t>(window)), nullptr);
}

int AudioEngine::Free() { return audio::bass::Free(); }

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
    return audio::bass::StreamCreateFile(FALSE, widePath.c_str(), wideOffset, 0,
                                         audio::bass::kUnicode);
  }
  if (!data.empty()) {
    return audio::bass::StreamCreateFile(TRUE, data.data(), wideOffset, data.size(), 0);
  }
  if (!url.empty()) {
    return audio::bass::StreamCreateURL(url.c_str(), static_cast<DWORD>(offset), 0, nullptr,
                                        nullptr);
  }
  return 0;
}

int AudioEngine::Play(uint32_t handle, int restart) {
  if (handle == 0) return 0;
  return audio::bass::ChannelPlay(handle, restart);
}

int AudioEngine::Pause(uint32_t handle) { return audio::bass::ChannelPause(handle); }

int AudioEngine::Stop(uint32_t handle) { return audio::bass::ChannelStop(handle); }

int64_t AudioEngine::GetPosition(uint32_t handle) {
  return static_cast<int64_t>(audio::bass::ChannelGetPosition(handle, audio::bass::kPosByte));
}

int AudioEngine::SetPosition(uint32_t handle, int64_t position) {
  return audio::bass::ChannelSetPosition(handle, static_cast<uint64_t>(position),
                                         audio::bass::kPosByte);
}

int64_t AudioEngine::GetLength(uint32_t handle) {
  return static_cast<int64_t>(audio::bass::ChannelGetLength(handle, audio::bass::kPosByte));
}

std::string AudioEngine::GetTags(uint32_t handle) {
  const char* tag = audio::bass::ChannelGetTags(handle, audio::bass::kTagId3);
  if (tag == nullptr) return std::string();
  const void* end = std::memchr(tag, '\0', kId3v1Size);
  size_t length =
      end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - tag) : kId3v1Size;
  return std::string(tag, length);
}

int AudioEngine::IsActive(uint32_t handle) {
  return static_cast<int>(audio::bass::ChannelIsActive(handle));
}

int AudioEngine::CloseStream(uint32_t handle) { return audio::bass::StreamFree(handle); }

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

int AudioEngine::NotifyEnd(uint32_t handle, void* window) {
  return audio::bass::ChannelSetSync(handle, audio::bass::kSyncEnd, 0, &PostEnd, window) != 0;
}

int AudioEngine::QueueNext(uint32_t handle, const std::string& path, float gain) {
  if (path.empty()) return audio::bass::StreamQueueFile(handle, nullptr, 0);
  // Taken by the queue call below for the track it queues.
  audio::bass::ChannelSetAttribute(handle, audio::bass::kAttribQueuedGain, gain);
  return audio::bass::StreamQueueFile(handle, text::Wide(path).c_str(), audio::bass::kUnicode);
}

int AudioEngine::GetFFT(uint32_t handle, std::vector<float>& fft) {
  // The caller's vector is reused: the spectrum asks 33 times a second.
  fft.assign(kFftBins, 0.0f);
  DWORD result = audio::bass::ChannelGetData(handle, fft.data(), audio::bass::kDataFft256);
  if (result == ~DWORD{0}) fft.assign(kFftBins, 0.0f);
  return static_cast<int>(result);
}

int AudioEngine::SetAttribute(float value, uint32_t handle) {
  if (handle == 0) return 0;
  return audio::bass::ChannelSetAttribute(handle, audio::bass::kAttribVolume, value);
}

int AudioEngine::SetGain(uint32_t handle, float gain) {
  if (handle == 0) return 0;
  return audio::bass::ChannelSetAttribute(handle, audio::bass::kAttribGain, gain);
}

float AudioEngine::GetVolume() { return audio::bass::GetVolume(); }

double AudioEngine::BytesToSeconds(uint32_t handle, int64_t bytes) {
  return audio::bass::ChannelBytes2Seconds(handle, static_cast<uint64_t>(bytes));
}

int64_t AudioEngine::SecondsToBytes(uint32_t handle, double seconds) {
  return static_cast<int64_t>(audio::bass::ChannelSeconds2Bytes(handle, seconds));
}

int AudioEngine::ColorComponent(int color, int which) {
  double high = std::floor(color / 65536.0);
  double rest = color - high * 65536.0;
  double middle = std::floor(rest / 256.0);
  double low = rest - middle * 256.0;
  switch (which) {
    case 1:
      return static_cast<int>(low);
    case 2:
      return static_cast<int>(middle);
    case 3:
      return static_cast<int>(high);
    default:
      return 0;
  }
}
