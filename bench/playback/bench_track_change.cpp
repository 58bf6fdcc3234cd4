// The silence between two tracks as the player moves from one to the next at the end of a
// track, on the player's real windows and the built bass.dll: from the moment the listener
// hears the last sample of one track to the moment they hear the first of the next. Tracks
// of one format are joined in the same output (no gap at all); tracks whose rate or
// channels differ need the output reopened, and the goal is a gap of at most 50 ms.
// `make bench` runs it with Wine's audio drivers off, on the library's clock-paced output:
// the figure is what the player and the library add; a device's own opening comes on top
// (under Wine's PulseAudio driver its positions run ahead of what is heard, so they cannot
// time a gap).
//
// The end is told by the first stream's own end notification (a sync of this benchmark's
// beside the player's), or seen earlier by a thread of its own that polls the stream's
// place (what the output has played, not what was decoded) and finds it at its length; the
// start of the next track is the first poll that finds the next stream past 0, less what
// it has played by then.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "audio/bass_binding.h"
#include "playback/play_control.h"
#include "state/now_playing.h"
#include "state/playlist_rows.h"
#include "tests/playback/playback_fixture.h"
#include "tests/support/player_windows.h"
#include "tests/support/wait.h"

namespace bass = audio::bass;

namespace {

double Now() {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

std::string Bench(const std::string& name) {
  return testsupport::BinaryDir() + "\\bench\\playback\\" + name;
}

// The places of the stream playing and of the one that follows, polled about every
// millisecond.
struct Watch {
  std::atomic<uint32_t> first{0}, second{0};
  std::atomic<bool> quit{false};
  std::atomic<double> endAt{-1}, startAt{-1};  // seconds on Now()'s clock; -1 not yet

  void ended() {
    double unset = -1;
    endAt.compare_exchange_strong(unset, Now());
  }
  static void CALLBACK Told(DWORD, DWORD, DWORD data, void* user) {
    if (data == 0) static_cast<Watch*>(user)->ended();
  }

  void run() {
    while (!quit) {
      const uint32_t a = first, b = second;
      if (endAt < 0 && a != 0) {
        const uint64_t at = bass::ChannelGetPosition(a, 0), length = bass::ChannelGetLength(a, 0);
        if (length != ~uint64_t{0} && length > 0 && at == length) ended();
      }
      if (endAt >= 0 && startAt < 0 && b != 0) {
        const uint64_t at = bass::ChannelGetPosition(b, 0);
        if (at != ~uint64_t{0} && at > 0) startAt = Now() - bass::ChannelBytes2Seconds(b, at);
      }
      if (endAt >= 0 && startAt >= 0) return;
      Sleep(1);
    }
  }
};

// Plays `from` to its end with `to` as the next row; the gap in milliseconds, 0 when the
// next track was joined in the same stream, -1 when no change was seen.
double GapBetween(const std::string& from, const std::string& to) {
  playbacktest::ResetPlayer();
  playbacktest::FillPlaylist({{"from", from}, {"to", to}});
  Play(0);
  const uint32_t stream = NowPlaying.stream;
  if (stream == 0) return -1;
  // Never freed: the stream's thread may still tell its sync after this run.
  Watch& watch = *new Watch;
  watch.first = stream;
  bass::ChannelSetSync(stream, bass::kSyncEnd, 0, &Watch::Told, &watch);
  std::thread watcher([&] { watch.run(); });
  // The window thread's messages run meanwhile, as in the player: the end message, the
  // next Play, the ticks.
  bool joined = false;
  const bool changed = testsupport::WaitUntil(
      [&] {
        if (NowPlaying.row != 1) return false;
        if (NowPlaying.stream == stream) {
          joined = true;
          return true;
        }
        watch.second = NowPlaying.stream;
        return true;
      },
      60000);
  if (changed && !joined) {
    testsupport::WaitUntil([&] { return watch.startAt >= 0; }, 60000);
  }
  watch.quit = true;
  watcher.join();
  if (!changed) return -1;
  if (joined) return 0;
  return watch.startAt >= 0 ? (watch.startAt - watch.endAt) * 1000 : -1;
}

}  // namespace

int main() {
  testsupport::BuildPlayerWindows();
  testsupport::ProgramFolder folder;
  NowPlaying.mode = state::PlayMode::LoopAll;
  const struct {
    const char* what;
    const char* from;
    const char* to;
  } cases[] = {
      {"same format (joined)", "change_44100.wav", "change_44100.wav"},
      {"44.1 -> 48 kHz, WAV", "change_44100.wav", "change_48000.wav"},
      {"stereo -> mono, WAV", "change_44100.wav", "change_mono.wav"},
      {"44.1 -> 48 kHz, MP3", "change_44100.mp3", "change_48000.mp3"},
      {"44.1 -> 48 kHz, AAC/MP4", "change_44100.m4a", "change_48000.m4a"},
  };
  constexpr int kRuns = 5;
  std::printf(
      "silence between two tracks at the end of the first, %d runs each (goal: at "
      "most 50 ms when the output is reopened):\n",
      kRuns);
  std::printf("  %-24s %8s %8s %8s\n", "change", "best", "median", "worst");
  for (const auto& c : cases) {
    // The library is up after the first case; the AAC add-on from the built player's.
    bass::PluginLoad((testsupport::BuiltAppDir() + "\\Plugins\\bass_aac.dll").c_str(), 0);
    std::vector<double> gaps;
    for (int run = 0; run < kRuns; ++run) {
      const double gap = GapBetween(Bench(c.from), Bench(c.to));
      if (gap >= 0) gaps.push_back(gap);
    }
    if (gaps.empty()) {
      std::printf("  %-24s no change seen\n", c.what);
      continue;
    }
    std::sort(gaps.begin(), gaps.end());
    std::printf("  %-24s %5.1f ms %5.1f ms %5.1f ms\n", c.what, gaps.front(), gaps[gaps.size() / 2],
                gaps.back());
  }
  playbacktest::ResetPlayer();
  return 0;
}
