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
// Both moments are read from the streams' own places (what the output has played, not what
// was decoded), polled while the window thread runs the player as it always does: the end
// is where the first stream's place, read last before its end, says its last sample falls;
// the start of the next track is the first poll that finds the next stream past 0, less
// what it has played by then. The output is paced by its clock, so neither depends on how
// often the places are polled.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "audio/bass_binding.h"
#include "bench/support/best_of.h"
#include "playback/play_control.h"
#include "state/now_playing.h"
#include "state/playlist_rows.h"
#include "tests/playback/playback_fixture.h"
#include "tests/support/player_windows.h"
#include "tests/support/wait.h"

namespace bass = audio::bass;

namespace {

std::string Bench(const std::string& name) {
  return testsupport::BinaryDir() + "\\bench\\playback\\" + name;
}

// Where a stream's place says it is heard at this moment: benchsupport::NowSeconds() less what it
// has played
// (`played` bytes), or plus what it still has to play.
double HeardAt(uint32_t stream, uint64_t played) {
  return benchsupport::NowSeconds() - bass::ChannelBytes2Seconds(stream, played);
}

// Plays `from` to its end with `to` as the next row; the gap in milliseconds, 0 when the
// next track was joined in the same stream, -1 when no change was seen.
double GapBetween(const std::string& from, const std::string& to) {
  playbacktest::ResetPlayer();
  playbacktest::FillPlaylist({{"from", from}, {"to", to}});
  Play(0);
  const uint32_t stream = NowPlaying.stream;
  if (stream == 0) return -1;
  constexpr uint64_t kNone = ~uint64_t{0};
  // When the first track's last sample is heard, from its place read last before it.
  double endAt = -1;
  auto noteEnd = [&] {
    const uint64_t at = bass::ChannelGetPosition(stream, 0),
                   length = bass::ChannelGetLength(stream, 0);
    if (at != kNone && length != kNone && at < length)
      endAt = HeardAt(stream, at) + bass::ChannelBytes2Seconds(stream, length);
  };
  // The window thread's messages run meanwhile, as in the player: the end message, the
  // next Play, the ticks.
  bool joined = false;
  uint32_t next = 0;
  const bool changed = testsupport::WaitUntil(
      [&] {
        if (NowPlaying.row != 1) {
          noteEnd();
          return false;
        }
        if (NowPlaying.stream == stream) {
          joined = true;
          return true;
        }
        next = NowPlaying.stream;
        return true;
      },
      60000);
  if (joined) return 0;
  if (!changed || endAt < 0) return -1;
  double startAt = -1;
  testsupport::WaitUntil(
      [&] {
        const uint64_t at = bass::ChannelGetPosition(next, 0);
        if (at == kNone || at == 0) return false;
        startAt = HeardAt(next, at);
        return true;
      },
      60000);
  return startAt >= 0 ? (startAt - endAt) * 1000 : -1;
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
