// Tracks played in a row through the library's exports, in this process, with the output
// captured: a sine cut into three files at sample boundaries, in every format that records
// its encoder delay and padding, must come out as the uncut sine, joined in one stream with
// no gap, no extra samples and no step at the joins. The capture hears each block as it is
// written, so the streams run as fast as they decode and no clock is involved.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audiolib/runtime/bass_api.h"
#include "audiolib/runtime/library.h"
#include "audiolib/runtime/output_sink.h"
#include "tests/support/audio_paths.h"
#include "tests/support/test_paths.h"
#include "tests/support/wait.h"

namespace {

std::string Gapless(const std::string& name) {
  return testsupport::BinaryDir() + "\\fixtures\\gapless\\" + name;
}

// Everything the streams write, in order, whichever stream wrote it.
struct Capture {
  std::mutex mutex;
  std::vector<int16_t> samples;  // stereo frames
  int resets = 0;
};

class CaptureSink : public audiolib::OutputSink {
 public:
  CaptureSink(std::shared_ptr<Capture> capture, size_t blockFrames)
      : capture_(std::move(capture)), blockFrames_(blockFrames) {}
  size_t blockFrames() const override { return blockFrames_; }
  bool canWrite() override { return true; }
  void write(const int16_t* frames, size_t count) override {
    std::lock_guard<std::mutex> lock(capture_->mutex);
    capture_->samples.insert(capture_->samples.end(), frames, frames + count * 2);
    written_ += static_cast<int64_t>(count);
  }
  int64_t playedFrames() override { return written_; }
  int64_t writtenFrames() override { return written_; }
  void pause() override {}
  void resume() override {}
  void reset() override {
    std::lock_guard<std::mutex> lock(capture_->mutex);
    // Only the construction's and the teardown's resets come before or after everything.
    if (written_ > 0) ++capture_->resets;
    written_ = 0;
  }
  void wait(int /*maxMs*/) override { std::this_thread::yield(); }

 private:
  std::shared_ptr<Capture> capture_;
  const size_t blockFrames_;
  std::atomic<int64_t> written_{0};
};

class LibraryEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ASSERT_TRUE(BASS_Init(kBassDeviceNone, 44100, 0, nullptr, nullptr));
    for (const char* plugin : {"bass_flac.dll", "bass_aac.dll", "bass_wv.dll"}) {
      BASS_PluginLoad((audiotest::AppDir() + "\\Plugins\\" + plugin).c_str(), 0);
    }
  }
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new LibraryEnvironment);

std::shared_ptr<Capture> CaptureOutput() {
  auto capture = std::make_shared<Capture>();
  audiolib::Library::Instance().setSinkFactory(
      [capture](int, size_t blockFrames, int) -> std::unique_ptr<audiolib::OutputSink> {
        return std::make_unique<CaptureSink>(capture, blockFrames);
      });
  return capture;
}

// What the end syncs told, and the files still to queue: each join queues the next, as the
// player does when it is told.
struct Row {
  DWORD stream = 0;
  std::vector<std::string> toQueue;
  std::atomic<int> joins{0}, ends{0};
};

void CALLBACK OnEnd(DWORD /*sync*/, DWORD channel, DWORD data, void* user) {
  auto* row = static_cast<Row*>(user);
  if (data == 0) {
    ++row->ends;
    return;
  }
  const int joined = ++row->joins;
  const size_t next = static_cast<size_t>(joined) + 1;
  if (next < row->toQueue.size()) BASS_StreamQueueFile(channel, row->toQueue[next].c_str(), 0);
}

// A second watcher of the same stream: every sync set is told every notification.
void CALLBACK CountNotices(DWORD /*sync*/, DWORD /*channel*/, DWORD /*data*/, void* user) {
  ++*static_cast<std::atomic<int>*>(user);
}

// Plays `files` as one row of tracks and returns the captured frames; the stream is freed.
std::vector<int16_t> PlayInARow(const std::vector<std::string>& files, int* joins,
                                int64_t* lastLengthBytes) {
  auto capture = CaptureOutput();
  Row row;
  row.toQueue = files;
  row.stream = BASS_StreamCreateFile(FALSE, files[0].c_str(), 0, 0, 0);
  EXPECT_NE(row.stream, 0u) << files[0];
  if (row.stream == 0) return {};
  const DWORD sync = BASS_ChannelSetSync(row.stream, kBassSyncEnd, 0, &OnEnd, &row);
  EXPECT_NE(sync, 0u);
  std::atomic<int> notices{0};
  const DWORD watcher = BASS_ChannelSetSync(row.stream, kBassSyncEnd, 0, &CountNotices, &notices);
  EXPECT_NE(watcher, 0u);
  EXPECT_NE(watcher, sync);
  if (files.size() > 1) {
    EXPECT_TRUE(BASS_StreamQueueFile(row.stream, files[1].c_str(), 0));
  }
  EXPECT_TRUE(BASS_ChannelPlay(row.stream, TRUE));
  EXPECT_TRUE(testsupport::WaitUntil([&] { return row.ends.load() > 0; }, 120000));
  *joins = row.joins.load();
  EXPECT_TRUE(testsupport::WaitUntil([&] { return notices.load() == row.joins + row.ends; }))
      << notices.load() << " notices for " << row.joins + row.ends;
  *lastLengthBytes = static_cast<int64_t>(BASS_ChannelGetLength(row.stream, kBassPosByte));
  EXPECT_EQ(BASS_ChannelGetPosition(row.stream, kBassPosByte),
            static_cast<BassQword>(*lastLengthBytes))
      << "the position is the last track's, at its end";
  {
    std::lock_guard<std::mutex> lock(capture->mutex);
    EXPECT_EQ(capture->resets, 0) << "the output was never restarted";
  }
  BASS_StreamFree(row.stream);
  std::lock_guard<std::mutex> lock(capture->mutex);
  audiolib::Library::Instance().setSinkFactory(nullptr);
  return capture->samples;
}

struct Format {
  const char* name;
  const char* ext;
  int rate;
  int frame;  // the codec's frame: how far a length may be off
  int edge;   // how far from a cut the codec's ringing may reach
  // Largest difference from the uncut sine, in 16-bit steps, away from the cuts and
  // within a codec frame of them (where each part was encoded cut off from its
  // neighbour, so a lossy codec rings there whoever plays it).
  int tolerance, edgeTolerance;
};

// Where the 60 s sine was cut (samples at its rate).
int64_t Cut(int rate, int which) {
  if (which == 0) return 0;
  if (which == 3) return 60 * rate;
  return rate == 44100 ? (which == 1 ? 860017 : 1764031) : (which == 1 ? 936017 : 1920031);
}

class GaplessFormat : public ::testing::TestWithParam<Format> {};

TEST_P(GaplessFormat, ThreeCutsPlayAsTheUncutSine) {
  const Format& f = GetParam();
  const std::string rate = std::to_string(f.rate);
  int joins = 0;
  int64_t lastLength = 0;
  // The uncut sine, through the same output.
  const std::vector<int16_t> uncut =
      PlayInARow({Gapless("sine_" + rate + ".wav")}, &joins, &lastLength);
  ASSERT_EQ(uncut.size(), static_cast<size_t>(60 * f.rate * 2));
  std::vector<std::string> files;
  std::vector<int16_t> alone;  // each part played by itself, one after the other
  for (int n = 1; n <= 3; ++n) {
    files.push_back(std::string(f.ext) == "wav"
                        ? Gapless("part" + std::to_string(n) + "_" + rate + ".wav")
                        : Gapless("part" + std::to_string(n) + "." + f.ext));
    const std::vector<int16_t> part = PlayInARow({files.back()}, &joins, &lastLength);
    EXPECT_LE(
        std::llabs(static_cast<int64_t>(part.size() / 2) - (Cut(f.rate, n) - Cut(f.rate, n - 1))),
        f.frame)
        << "part " << n << " alone: " << part.size() / 2 << " frames";
    alone.insert(alone.end(), part.begin(), part.end());
  }
  const std::vector<int16_t> joined = PlayInARow(files, &joins, &lastLength);
  EXPECT_EQ(joins, 2) << "every track joined in the one stream";
  // The join adds nothing and loses nothing: the parts' own samples, back to back.
  EXPECT_TRUE(joined == alone) << joined.size() / 2 << " frames joined, " << alone.size() / 2
                               << " alone";
  const int64_t frames = static_cast<int64_t>(joined.size() / 2);
  EXPECT_LE(std::llabs(frames - 60 * f.rate), f.frame) << frames << " frames";
  EXPECT_LE(std::llabs(lastLength / 4 - (Cut(f.rate, 3) - Cut(f.rate, 2))), f.frame)
      << "the last track's length";

  // The sine's own largest step between samples, in 16-bit steps.
  int sineStep = 0;
  for (size_t i = 2; i < uncut.size(); i += 2) {
    sineStep = std::max(sineStep, std::abs(uncut[i] - uncut[i - 2]));
  }
  const auto nearCut = [&](int64_t frame) {
    for (int which = 1; which <= 2; ++which) {
      if (std::llabs(frame - Cut(f.rate, which)) <= f.edge) return true;
    }
    return frame <= f.edge || frame >= Cut(f.rate, 3) - f.edge;
  };
  const size_t n = std::min(joined.size(), uncut.size());
  int worst = 0, worstEdge = 0;
  size_t worstAt = 0, worstEdgeAt = 0;
  for (size_t i = 0; i < n; ++i) {
    const int d = std::abs(joined[i] - uncut[i]);
    if (nearCut(static_cast<int64_t>(i / 2))) {
      if (d > worstEdge) worstEdge = d, worstEdgeAt = i / 2;
    } else if (d > worst) {
      worst = d, worstAt = i / 2;
    }
  }
  EXPECT_LE(worst, f.tolerance) << "at frame " << worstAt;
  EXPECT_LE(worstEdge, f.edgeTolerance) << "at frame " << worstEdgeAt;
  // No click: across each join, no step larger than the sine's own (plus what the codec
  // itself adds there).
  for (int which = 1; which <= 2; ++which) {
    const int64_t at = Cut(f.rate, which);
    int step = 0;
    for (int64_t i = std::max<int64_t>(at - 4, 1); i < at + 4 && 2 * i + 1 < (int64_t)n; ++i) {
      for (int c = 0; c < 2; ++c) {
        step = std::max(step, std::abs(joined[2 * i + c] - joined[2 * i - 2 + c]));
      }
    }
    EXPECT_LE(step, sineStep + 2 * f.edgeTolerance) << "join " << which;
  }
}

// Where the recording was cut (samples at its rate).
int64_t RecordingCut(int rate, int which) {
  if (which == 0) return 0;
  if (rate == 44100) return which == 1 ? 367519 : 735037;
  return which == 1 ? 400017 : 800033;
}

// A real music recording cut into three tracks, played in the orders the play modes give
// (loop-all on through the wrap, repeat-one joining a track to itself, a shuffled order):
// a join adds nothing and loses nothing whatever follows, so the output is the tracks' own
// samples back to back; in the recording's order it is the uncut recording (exactly for a
// lossless format), with no step at a join beyond what the music makes there.
TEST_P(GaplessFormat, ARecordingCutIntoTracksJoinsInEveryOrder) {
  const Format& f = GetParam();
  const std::string rate = std::to_string(f.rate);
  const std::string uncutPath = Gapless("rec_" + rate + ".wav");
  ASSERT_NE(GetFileAttributesA(uncutPath.c_str()), INVALID_FILE_ATTRIBUTES)
      << "no recording: the FLAC testbench is not beside the checkout (../shared/flac-test-files)";
  int joins = 0;
  int64_t lastLength = 0;
  const std::vector<int16_t> uncut = PlayInARow({uncutPath}, &joins, &lastLength);
  std::vector<std::string> files(4);
  std::vector<std::vector<int16_t>> alone(4);
  for (int n = 1; n <= 3; ++n) {
    files[n] = std::string(f.ext) == "wav"
                   ? Gapless("recpart" + std::to_string(n) + "_" + rate + ".wav")
                   : Gapless("recpart" + std::to_string(n) + "." + f.ext);
    alone[n] = PlayInARow({files[n]}, &joins, &lastLength);
    const int64_t cut = RecordingCut(f.rate, n < 3 ? n : 0);
    const int64_t expected =
        (n < 3 ? cut : static_cast<int64_t>(uncut.size() / 2)) - RecordingCut(f.rate, n - 1);
    EXPECT_LE(std::llabs(static_cast<int64_t>(alone[n].size() / 2) - expected), f.frame)
        << "part " << n << " alone";
  }
  const struct {
    const char* mode;
    std::vector<int> order;
  } orders[] = {
      {"loop all, on through the wrap", {1, 2, 3, 1}},
      {"repeat one", {2, 2}},
      {"shuffle", {3, 1, 2}},
  };
  for (const auto& o : orders) {
    std::vector<std::string> row;
    std::vector<int16_t> expected;
    for (int n : o.order) {
      row.push_back(files[static_cast<size_t>(n)]);
      expected.insert(expected.end(), alone[n].begin(), alone[n].end());
    }
    const std::vector<int16_t> joined = PlayInARow(row, &joins, &lastLength);
    EXPECT_EQ(joins, static_cast<int>(o.order.size()) - 1) << o.mode;
    EXPECT_TRUE(joined == expected) << o.mode << ": " << joined.size() / 2 << " frames joined, "
                                    << expected.size() / 2 << " alone";
  }

  // In the recording's own order.
  std::vector<int16_t> inOrder;
  for (int n = 1; n <= 3; ++n) inOrder.insert(inOrder.end(), alone[n].begin(), alone[n].end());
  if (f.tolerance == 0) {
    EXPECT_TRUE(inOrder == uncut) << "a lossless format joins back into the uncut recording";
  }
  const size_t frames = std::min(inOrder.size(), uncut.size()) / 2;
  for (int which = 1; which <= 2; ++which) {
    const int64_t at = RecordingCut(f.rate, which);
    const auto largestStep = [&](const std::vector<int16_t>& pcm, int64_t from, int64_t to) {
      int step = 0;
      for (int64_t i = std::max<int64_t>(from, 1); i < to && i < static_cast<int64_t>(frames);
           ++i) {
        for (int c = 0; c < 2; ++c) {
          step = std::max(step, std::abs(pcm[2 * i + c] - pcm[2 * i - 2 + c]));
        }
      }
      return step;
    };
    // The music's own largest step near the cut, and the join's.
    const int music = largestStep(uncut, at - 1024, at + 1024);
    EXPECT_LE(largestStep(inOrder, at - 4, at + 4), music + 2 * f.edgeTolerance)
        << "join " << which;
  }
}

// A queued track that cannot follow in the same output is not joined: the stream ends
// after its own last sample, and the player opens the next track itself.
TEST(Gapless, ATrackThatCannotFollowLeavesTheStreamToEnd) {
  const struct {
    const char* name;
    std::string next;
    bool keptOpen;  // for the stream the player opens for it next
  } cases[] = {
      {"another sample rate", Gapless("part1_48000.wav"), true},
      {"a file that does not open", Gapless("no such file.wav"), false},
      {"a file nothing decodes", testsupport::BinaryDir() + "\\fixtures\\audio\\not_audio.mp3",
       false},
  };
  for (const auto& c : cases) {
    int joins = -1;
    int64_t lastLength = 0;
    const std::vector<int16_t> out =
        PlayInARow({Gapless("part1_44100.wav"), c.next}, &joins, &lastLength);
    EXPECT_EQ(joins, 0) << c.name;
    EXPECT_EQ(out.size() / 2, 860017u) << c.name;
    EXPECT_EQ(lastLength, 860017 * 4) << c.name;
    // A track that was opened ahead is kept for the stream that plays it next, under its
    // path, once.
    const std::wstring key(c.next.begin(), c.next.end());  // the paths here are ASCII
    const std::unique_ptr<audiolib::Decoder> kept =
        audiolib::Library::Instance().takeOpenedAhead(key);
    EXPECT_EQ(kept != nullptr, c.keptOpen) << c.name;
    if (kept != nullptr) {
      EXPECT_EQ(kept->format().sampleRate, 48000) << c.name;
    }
    EXPECT_EQ(audiolib::Library::Instance().takeOpenedAhead(key), nullptr) << c.name;
  }
}

const Format kFormats[] = {
    {"Wav", "wav", 44100, 0, 0, 0, 0},
    {"Flac", "flac", 44100, 0, 0, 0, 0},
    {"WavPack", "wv", 44100, 0, 0, 0, 0},
    {"Mp3", "mp3", 44100, 1152, 2048, 800, 6000},
    // FFmpeg's AAC encoder settles over the first few frames of each part.
    {"AacInMp4", "m4a", 44100, 1024, 6144, 800, 6000},
    {"Vorbis", "ogg", 44100, 0, 2048, 400, 6000},
    {"Opus", "opus", 48000, 0, 2048, 400, 6000},
};
INSTANTIATE_TEST_SUITE_P(EveryGaplessFormat, GaplessFormat, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
