// The least any player can spend to play PCM through waveOut: a 16-bit stereo WAV file
// played in four blocks of 50 ms (the player's own latency budget), one thread refilling
// each block as the device hands it back. The player's CPU benchmark runs it beside the
// player on the same PCM: its cost is the platform's floor for sound output (Wine's audio
// driver threads and the system's part of waveOut). Ends at the end of the file.
#include <windows.h>
// After windows.h, whose types it uses.
#include <mmsystem.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The data chunk of a PCM WAV file: its format and where its samples are.
bool ReadWav(const char* path, WAVEFORMATEX* format, std::vector<char>* data) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  std::vector<char> bytes;
  char chunk[1 << 16];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + n);
  std::fclose(f);
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) ||
      std::memcmp(bytes.data() + 8, "WAVE", 4))
    return false;
  bool haveFormat = false;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    uint32_t size;
    std::memcpy(&size, bytes.data() + at + 4, 4);
    const char* body = bytes.data() + at + 8;
    size_t room = bytes.size() - at - 8;
    if (size > room) size = static_cast<uint32_t>(room);
    if (!std::memcmp(bytes.data() + at, "fmt ", 4) && size >= 16) {
      std::memcpy(format, body, 16);
      format->cbSize = 0;
      format->wFormatTag = WAVE_FORMAT_PCM;
      haveFormat = true;
    } else if (!std::memcmp(bytes.data() + at, "data", 4) && haveFormat) {
      data->assign(body, body + size);
      return true;
    }
    at += 8 + size + (size & 1);
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  WAVEFORMATEX format{};
  std::vector<char> pcm;
  if (argc < 2 || !ReadWav(argv[1], &format, &pcm) || format.nBlockAlign == 0) {
    std::fprintf(stderr, "usage: waveout_floor file.wav (16-bit PCM)\n");
    return 2;
  }
  HANDLE done = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  HWAVEOUT device = nullptr;
  if (waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(done), 0,
                  CALLBACK_EVENT) != MMSYSERR_NOERROR) {
    std::fprintf(stderr, "no sound device\n");
    return 1;
  }
  const size_t blockBytes = format.nAvgBytesPerSec / 20 / format.nBlockAlign * format.nBlockAlign;
  WAVEHDR headers[4] = {};
  std::vector<char> buffers[4];
  size_t next = 0;
  auto fill = [&](WAVEHDR& h, std::vector<char>& buffer) {
    if (next >= pcm.size()) return false;
    size_t n = pcm.size() - next < blockBytes ? pcm.size() - next : blockBytes;
    std::memcpy(buffer.data(), pcm.data() + next, n);
    next += n;
    h.dwBufferLength = static_cast<DWORD>(n);
    h.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
    waveOutWrite(device, &h, sizeof h);
    return true;
  };
  for (int i = 0; i < 4; ++i) {
    buffers[i].resize(blockBytes);
    headers[i].lpData = buffers[i].data();
    headers[i].dwBufferLength = static_cast<DWORD>(blockBytes);
    waveOutPrepareHeader(device, &headers[i], sizeof headers[i]);
    fill(headers[i], buffers[i]);
  }
  for (;;) {
    WaitForSingleObject(done, INFINITE);
    bool busy = false;
    for (int i = 0; i < 4; ++i) {
      if (headers[i].dwFlags & WHDR_DONE) {
        if (fill(headers[i], buffers[i])) busy = true;
      } else {
        busy = true;
      }
    }
    if (!busy) break;
  }
  for (auto& h : headers) waveOutUnprepareHeader(device, &h, sizeof h);
  waveOutClose(device);
  return 0;
}
