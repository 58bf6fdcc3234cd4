// bass.dll's costs on the clock-paced silent output: how long opening a stream takes
// (against simply reading the file, measured in the same run), and the CPU time spent per
// second of playback (the goal is under 1 % of one core), and what the next track opened
// ahead for a gapless join costs in memory (the goal is at most 2 MiB) and CPU.
#include <windows.h>
// After windows.h, whose types it uses.
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "audio/bass_binding.h"
#include "bench/support/best_of.h"

namespace bass = audio::bass;

namespace {

std::string BuildDir() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string dir(path, n);
  for (int up = 0; up < 4; ++up) dir = dir.substr(0, dir.find_last_of('\\'));
  return dir;  // <build>\bench\audiolib\runtime\bench.exe -> <build>
}

double CpuSeconds() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  auto seconds = [](FILETIME f) {
    return (static_cast<double>(f.dwHighDateTime) * 4294967296.0 + f.dwLowDateTime) / 1e7;
  };
  return seconds(kernel) + seconds(user);
}

double PrivateMiB() {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                       sizeof counters);
  // Resident memory: what Wine reports reliably (its private count stays still).
  return static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0);
}

double ReadFileSeconds(const std::string& path) {
  double start = benchsupport::NowSeconds();
  HANDLE file =
      CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return -1;
  std::vector<char> buffer(1 << 16);
  DWORD got;
  while (ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) && got) {
  }
  CloseHandle(file);
  return benchsupport::NowSeconds() - start;
}

}  // namespace

int main() {
  const std::string build = BuildDir();
  std::string path = build + "\\Lyrafen;" + build + "\\Lyrafen\\Plugins";
  char old[32768];
  DWORD n = GetEnvironmentVariableA("PATH", old, sizeof old);
  SetEnvironmentVariableA("PATH", (path + ";" + std::string(old, n < sizeof old ? n : 0)).c_str());
  if (!bass::Init(-1, 44100, 0, nullptr, nullptr)) {
    std::printf("bass.dll did not load or initialise\n");
    return 1;
  }
  bass::PluginLoad((build + "\\Lyrafen\\Plugins\\bass_flac.dll").c_str(), 0);

  const char* files[] = {"tone.wav", "tone.aiff", "tone.mp3", "tone_vbr.mp3",
                         "tone.mp2", "tone.ogg",  "tone.flac"};
  const double playSeconds = 4.5;
  std::printf("%-14s %12s %12s %8s %16s\n", "file (5 s)", "open ms", "read ms", "ratio",
              "CPU % of a core");
  for (const char* name : files) {
    std::string file = build + "\\fixtures\\audio\\" + name;
    const int opens = 10;
    double readTime = 0, openTime = 0;
    DWORD stream = 0;
    for (int i = 0; i < opens; ++i) {
      readTime += ReadFileSeconds(file);
      double start = benchsupport::NowSeconds();
      stream = bass::StreamCreateFile(FALSE, file.c_str(), 0, 0, 0);
      openTime += benchsupport::NowSeconds() - start;
      if (stream == 0) break;
      if (i + 1 < opens) bass::StreamFree(stream);
    }
    if (stream == 0) {
      std::printf("%-14s does not open (error %d)\n", name, bass::ErrorGetCode());
      continue;
    }
    // Playback cost: CPU time of the whole process over a stretch of playing.
    bass::ChannelPlay(stream, TRUE);
    Sleep(200);
    double cpu = CpuSeconds(), wall = benchsupport::NowSeconds();
    Sleep(static_cast<DWORD>(playSeconds * 1000));
    double usage = (CpuSeconds() - cpu) / (benchsupport::NowSeconds() - wall) * 100;
    bass::StreamFree(stream);
    std::printf("%-14s %12.3f %12.3f %8.1f %15.2f%%\n", name, openTime / opens * 1000,
                readTime / opens * 1000, openTime / (readTime > 0 ? readTime : 1e-9), usage);
  }

  // The track opened ahead for a gapless join: its memory is at most that of a whole
  // stream of it (decoder, output buffers and worker), measured as the private memory of
  // twenty open streams over twenty; and the CPU of playing with the next track queued.
  bass::PluginLoad((build + "\\Lyrafen\\Plugins\\bass_aac.dll").c_str(), 0);
  bass::PluginLoad((build + "\\Lyrafen\\Plugins\\bass_wv.dll").c_str(), 0);
  const char* ahead[] = {"part1_44100.wav", "part1.flac", "part1.mp3", "part1.m4a",
                         "part1.ogg",       "part1.opus", "part1.wv"};
  std::printf("\n%-16s %20s %16s   (goal: at most 2 MiB; CPU as above)\n", "opened ahead",
              "MiB per open stream", "CPU % queued");
  for (const char* name : ahead) {
    const std::string file = build + "\\fixtures\\gapless\\" + name;
    constexpr int kStreams = 20;
    DWORD streams[kStreams] = {};
    const double before = PrivateMiB();
    int opened = 0;
    for (DWORD& s : streams)
      opened += (s = bass::StreamCreateFile(FALSE, file.c_str(), 0, 0, 0)) != 0;
    const double perStream = (PrivateMiB() - before) / kStreams;
    for (DWORD s : streams) bass::StreamFree(s);
    if (opened < kStreams) {
      std::printf("%-16s does not open (error %d)\n", name, bass::ErrorGetCode());
      continue;
    }
    DWORD stream = bass::StreamCreateFile(FALSE, file.c_str(), 0, 0, 0);
    bass::StreamQueueFile(stream, file.c_str(), 0);
    bass::ChannelPlay(stream, TRUE);
    Sleep(400);
    const double cpu = CpuSeconds(), wall = benchsupport::NowSeconds();
    Sleep(static_cast<DWORD>(playSeconds * 1000));
    const double usage = (CpuSeconds() - cpu) / (benchsupport::NowSeconds() - wall) * 100;
    bass::StreamFree(stream);
    std::printf("%-16s %20.2f %15.2f%%\n", name, perStream, usage);
  }
  bass::Free();
  return 0;
}
