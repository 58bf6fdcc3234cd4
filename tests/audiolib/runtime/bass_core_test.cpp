// The portable heart of bass.dll: sample conversion, the heard-sample history, the
// clock-paced output and a channel's worker, natively under the sanitizers.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "audiolib/runtime/channel.h"
#include "audiolib/runtime/clock_sink.h"
#include "audiolib/runtime/heard_history.h"
#include "audiolib/runtime/stereo_pcm.h"
#include "tests/support/wait.h"

namespace audiolib {
namespace {

using testsupport::HoldsFor;
using testsupport::WaitUntil;

TEST(StereoPcm, ConvertsEveryLayoutWithVolumeAndClipping) {
  struct Case {
    const char* what;
    std::vector<float> in;
    int channels;
    float volume;
    std::vector<int16_t> out;
  };
  const float nan = std::nanf("");
  const Case cases[] = {
      {"mono to both sides", {0.5f, -0.25f}, 1, 1.0f, {16384, 16384, -8192, -8192}},
      {"stereo kept", {0.5f, -0.5f}, 2, 1.0f, {16384, -16384}},
      {"half volume", {1.0f, -1.0f}, 2, 0.5f, {16384, -16384}},
      {"clipped", {1.5f, -1.5f}, 2, 1.0f, {32767, -32768}},
      {"NaN is silence", {nan, 0.25f}, 2, 1.0f, {0, 8192}},
      // Centre and backs at -3 dB into their side, LFE dropped, scaled by 1 + 2 x 0.7071.
      {"5.1 by position", {0.3f, 0.6f, 0.3f, 0.9f, 0.3f, 0.0f}, 6, 1.0f, {9830, 11024}},
      {"5.1 at full scale does not clip", {1, 1, 1, 1, 1, 1}, 6, 1.0f, {32767, 32767}},
      {"quad: backs into their side", {0.0f, 0.0f, 0.5f, -0.5f}, 4, 1.0f, {6786, -6786}},
      {"7.1: sides like backs", {0, 0, 0, 0, 0, 0, 0.5f, 0}, 8, 1.0f, {3713, 0}},
  };
  for (const Case& c : cases) {
    std::vector<int16_t> out(c.out.size());
    ToStereo16(c.in.data(), c.channels, c.in.size() / c.channels, c.volume, out.data());
    for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], c.out[i], 1) << c.what << " " << i;
  }
  // A file that names its speakers: four channels that are front left, front right, centre
  // and LFE (not the quad layout four channels usually are).
  const float named[] = {0.0f, 0.0f, 0.5f, 0.9f};
  int16_t out[2];
  ToStereo16(named, 4, 1, 1.0f, out, 0x1 | 0x2 | 0x4 | 0x8);
  EXPECT_NEAR(out[0], 6786, 1);
  EXPECT_NEAR(out[1], 6786, 1);
  ToStereo16(named, 4, 1, 1.0f, out, 0x7);  // names three speakers for four channels: ignored
  EXPECT_NEAR(out[0], 6786, 1);
  EXPECT_NEAR(out[1], 12216, 1);
}

TEST(HeardHistory, GivesTheSamplesBeforeAPlaceAndSilenceElsewhere) {
  HeardHistory history(8);
  const float samples[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  history.append(samples, 10);  // places 0..9; 0 and 1 are overwritten
  float out[4];
  history.copyBefore(10, out, 4);
  EXPECT_EQ(std::vector<float>(out, out + 4), (std::vector<float>{7, 8, 9, 10}));
  history.copyBefore(3, out, 4);  // places -1..2: before the start, overwritten, overwritten, 3
  EXPECT_EQ(std::vector<float>(out, out + 4), (std::vector<float>{0, 0, 0, 3}));
  history.copyBefore(12, out, 4);  // not written yet
  EXPECT_EQ(std::vector<float>(out, out + 4), (std::vector<float>{9, 10, 0, 0}));
  history.clear();
  history.copyBefore(4, out, 4);
  EXPECT_EQ(std::vector<float>(out, out + 4), (std::vector<float>{0, 0, 0, 0}));
}

TEST(ClockSink, HearsAtTheRateOnlyWhatWasQueuedAndFreezesWhenPaused) {
  ClockSink sink(1000, 50, 4);  // 1000 frames a second, 50 ms blocks
  std::vector<int16_t> block(100, 0);
  EXPECT_EQ(sink.playedFrames(), 0);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(sink.canWrite());
    sink.write(block.data(), 50);
  }
  sink.write(block.data(), 50);
  EXPECT_FALSE(sink.canWrite()) << "four blocks queued";
  // A block heard frees a place in the queue.
  ASSERT_TRUE(WaitUntil([&] { return sink.playedFrames() >= 100; }));
  EXPECT_LE(sink.playedFrames(), 200);
  EXPECT_TRUE(sink.canWrite());
  sink.pause();
  int64_t paused = sink.playedFrames();
  EXPECT_TRUE(HoldsFor([&] { return sink.playedFrames() == paused; }, 100));
  sink.resume();
  ASSERT_TRUE(WaitUntil([&] { return sink.playedFrames() >= 200; }));
  EXPECT_TRUE(HoldsFor([&] { return sink.playedFrames() == 200; }, 100))
      << "never more than was written";
  sink.reset();
  EXPECT_EQ(sink.playedFrames(), 0);
  EXPECT_EQ(sink.writtenFrames(), 0);
}

// A sine of known length; optionally gives up early, as a damaged file would.
class SineDecoder : public Decoder {
 public:
  SineDecoder(int rate, int64_t frames, int64_t breaksAt = -1)
      : rate_(rate), frames_(frames), breaksAt_(breaksAt) {}
  StreamFormat format() const override { return {rate_, 1}; }
  int64_t lengthFrames() const override { return frames_; }
  size_t read(float* out, size_t n) override {
    size_t done = 0;
    int64_t end = breaksAt_ >= 0 ? breaksAt_ : frames_;
    for (; done < n && at_ < end; ++done, ++at_) {
      out[done] = static_cast<float>(std::sin(2 * 3.141592653589793 * 100 * at_ / rate_));
    }
    return done;
  }
  bool seek(int64_t frame) override {
    at_ = frame;
    return true;
  }

 private:
  int rate_;
  int64_t frames_, breaksAt_, at_ = 0;
};

// `frames` is the length the decoder reports; `breaksAt`, where its reads really end (as a
// damaged file, or an estimate short of the true end, would have it).
std::shared_ptr<Channel> MakeChannel(int rate, int64_t frames, int64_t breaksAt = -1) {
  return Channel::Start(std::make_unique<SineDecoder>(rate, frames, breaksAt),
                        std::make_unique<ClockSink>(rate, rate / 20, 4), nullptr);
}

TEST(Channel, PositionFollowsTheListenerThroughPauseSeekAndEnd) {
  auto channel = MakeChannel(8000, 8000);  // one second
  EXPECT_EQ(channel->activity(), kBassStopped);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(channel->play(true));
  // The place moves on, never ahead of the clock.
  ASSERT_TRUE(WaitUntil([&] { return channel->positionFrames() >= 2400; }));
  const int64_t position = channel->positionFrames();
  const double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LE(position, elapsed * 8000 + 1);
  ASSERT_TRUE(channel->pause());
  EXPECT_EQ(channel->activity(), kBassPaused);
  int64_t paused = channel->positionFrames();
  EXPECT_TRUE(HoldsFor([&] { return channel->positionFrames() == paused; }, 150));

  ASSERT_TRUE(channel->setPositionFrames(7200));
  EXPECT_EQ(channel->positionFrames(), 7200) << "the new place shows at once";
  EXPECT_EQ(channel->activity(), kBassPaused) << "seeking keeps the pause";
  ASSERT_TRUE(channel->play(false));
  EXPECT_TRUE(WaitUntil([&] { return channel->activity() == kBassStopped; }));
  EXPECT_EQ(channel->positionFrames(), 8000);
  EXPECT_FALSE(channel->pause()) << "nothing left to pause";
  EXPECT_FALSE(channel->setPositionFrames(8001));
}

TEST(Channel, HeardSamplesAreTheSignalAtTheHeardPlace) {
  auto channel = MakeChannel(8000, 16000);
  ASSERT_TRUE(channel->play(true));
  ASSERT_TRUE(WaitUntil([&] { return channel->positionFrames() >= 1600; }));
  ASSERT_TRUE(channel->pause());
  const int64_t at = channel->positionFrames();
  float heard[64];
  channel->heardSamples(heard, 64);
  for (int i = 0; i < 64; ++i) {
    double expected = std::sin(2 * 3.141592653589793 * 100 * (at - 64 + i) / 8000);
    EXPECT_NEAR(heard[i], expected, 1e-5) << i;
  }
  channel->setVolume(0.0f);
  channel->heardSamples(heard, 64);
  EXPECT_NE(heard[10], 0.0f) << "the spectrum is taken before the volume";
}

TEST(Channel, ARunOfSeeksSettlesOnTheLastWithNoStaleAudio) {
  auto channel = MakeChannel(8000, 80000);
  ASSERT_TRUE(channel->play(true));
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(channel->setPositionFrames((i * 7919) % 70000));
    // Now and then the worker gets a moment in between.
    if (i % 10 == 0) HoldsFor([] { return true; }, 3);
  }
  const auto seeked = std::chrono::steady_clock::now();
  ASSERT_TRUE(channel->setPositionFrames(40000));
  ASSERT_TRUE(WaitUntil([&] { return channel->positionFrames() >= 40000 + 1600; }));
  ASSERT_TRUE(channel->pause());
  const int64_t at = channel->positionFrames();
  const double since =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - seeked).count();
  // On from the last seek: no further than the time since it could have played.
  EXPECT_LE(at, 40000 + since * 8000 + 1);
  // What is heard is the signal from the last seek on, not a block queued before it.
  float heard[256];
  channel->heardSamples(heard, 256);
  for (int i = 0; i < 256; ++i) {
    double expected = std::sin(2 * 3.141592653589793 * 100 * (at - 256 + i) / 8000);
    ASSERT_NEAR(heard[i], expected, 1e-5) << i;
  }
}

TEST(Channel, DamagedStreamEndsWhereTheDecoderStopsAndStopKeepsThePlace) {
  auto damaged = MakeChannel(8000, 80000, 2000);
  ASSERT_TRUE(damaged->play(true));
  EXPECT_TRUE(WaitUntil([&] { return damaged->activity() == kBassStopped; }));
  EXPECT_EQ(damaged->positionFrames(), 2000);
  EXPECT_EQ(damaged->lengthFrames(), 2000) << "the length is what played";

  auto channel = MakeChannel(8000, 80000);
  ASSERT_TRUE(channel->play(true));
  ASSERT_TRUE(WaitUntil([&] { return channel->positionFrames() >= 1200; }));
  channel->stop();
  int64_t stopped = channel->positionFrames();
  EXPECT_TRUE(HoldsFor([&] { return channel->positionFrames() == stopped; }, 100));
  ASSERT_TRUE(channel->play(false));
  EXPECT_GE(channel->positionFrames(), stopped);
  EXPECT_TRUE(WaitUntil([&] { return channel->positionFrames() > stopped; }))
      << "carries on from the stop";
  // Destroying a playing channel ends its worker without waiting for the track.
}

TEST(Channel, ALengthEstimatedShortGrowsToWhereReadingEnds) {
  auto channel = MakeChannel(8000, 8000, 32000);
  EXPECT_EQ(channel->lengthFrames(), 8000);
  ASSERT_TRUE(channel->setPositionFrames(6000));
  ASSERT_TRUE(channel->play(false));
  // Past the estimate the place moves on (it is not held there until the end), and the
  // length stays ahead of it.
  ASSERT_TRUE(WaitUntil([&] { return channel->positionFrames() > 8800; }));
  const int64_t heard = channel->positionFrames();
  // Held at the estimate, the place would first pass it when the end is decoded, a queue
  // before the end.
  EXPECT_LT(heard, 20000) << "held at the estimate until the end";
  EXPECT_GE(channel->lengthFrames(), heard);
  EXPECT_TRUE(WaitUntil([&] { return channel->activity() == kBassStopped; }));
  EXPECT_EQ(channel->lengthFrames(), 32000);
  EXPECT_EQ(channel->positionFrames(), 32000);
}

// A decoder whose length starts as an estimate until the test ends its "pass over the file".
class EstimatingDecoder : public SineDecoder {
 public:
  EstimatingDecoder(int64_t estimate, int64_t exact)
      : SineDecoder(8000, exact), estimate_(estimate), exact_(exact) {}
  int64_t lengthFrames() const override { return passDone ? exact_ : estimate_; }
  bool lengthIsEstimate() const override { return !passDone; }
  std::atomic<bool> passDone{false};

 private:
  int64_t estimate_, exact_;
};

// The exact length replaces the estimate when the decoder's pass ends, whether the stream
// is playing, paused or not started yet.
TEST(Channel, TheExactLengthReplacesTheEstimateWhenTheDecoderKnowsIt) {
  for (const bool playing : {false, true}) {
    SCOPED_TRACE(playing);
    auto decoderOwned = std::make_unique<EstimatingDecoder>(40000, 36000);
    EstimatingDecoder& decoder = *decoderOwned;
    auto channel =
        Channel::Start(std::move(decoderOwned), std::make_unique<ClockSink>(8000, 400, 4), nullptr);
    EXPECT_EQ(channel->lengthFrames(), 40000);
    if (playing) {
      ASSERT_TRUE(channel->play(true));
    }
    decoder.passDone = true;
    EXPECT_TRUE(WaitUntil([&] { return channel->lengthFrames() == 36000; }));
  }
}

// A decoder whose seek blocks until the test lets it go, as a read from a stalled network
// share or a seek that decodes an hour of audio from the start would.
class StuckDecoder : public Decoder {
 public:
  struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    std::atomic<bool> entered{false}, destroyed{false};
  };
  explicit StuckDecoder(std::shared_ptr<Gate> gate) : gate_(std::move(gate)) {}
  ~StuckDecoder() override { gate_->destroyed = true; }
  StreamFormat format() const override { return {8000, 1}; }
  int64_t lengthFrames() const override { return 80000; }
  size_t read(float* out, size_t n) override {
    std::fill(out, out + n, 0.0f);
    return n;
  }
  bool seek(int64_t) override {
    gate_->entered = true;
    std::unique_lock<std::mutex> lock(gate_->mutex);
    gate_->opened.wait(lock, [&] { return gate_->open; });
    return true;
  }

 private:
  std::shared_ptr<Gate> gate_;
};

TEST(Channel, FreeingDoesNotWaitForADecoderStuckInASeek) {
  auto gate = std::make_shared<StuckDecoder::Gate>();
  std::shared_ptr<Channel> channel = Channel::Start(
      std::make_unique<StuckDecoder>(gate), std::make_unique<ClockSink>(8000, 400, 4), nullptr);
  ASSERT_TRUE(channel->play(true));
  ASSERT_TRUE(WaitUntil([&] { return gate->entered.load(); }));
  std::atomic<bool> freed{false};
  std::thread freeing([&] {
    channel.reset();
    freed = true;
  });
  EXPECT_TRUE(WaitUntil([&] { return freed.load(); })) << "freeing waited for the decoder";
  EXPECT_FALSE(gate->destroyed) << "the decoder is still in use";
  {
    std::lock_guard<std::mutex> lock(gate->mutex);
    gate->open = true;
  }
  gate->opened.notify_all();
  freeing.join();
  EXPECT_TRUE(WaitUntil([&] { return gate->destroyed.load(); }))
      << "the worker lets go of the decoder once its seek is done";
}

// An output the test plays by hand: it holds four blocks, and the listener hears exactly
// as far as the test says. It keeps every sample written since the last reset.
class HandPlayedSink : public OutputSink {
 public:
  size_t blockFrames() const override { return 100; }
  bool canWrite() override {
    std::lock_guard<std::mutex> lock(mutex_);
    return written_ - played_ < 400;
  }
  void write(const int16_t* pcm, size_t count) override {
    std::lock_guard<std::mutex> lock(mutex_);
    written_ += static_cast<int64_t>(count);
    samples_.insert(samples_.end(), pcm, pcm + count * kOutputChannels);
  }
  std::vector<int16_t> samples() {
    std::lock_guard<std::mutex> lock(mutex_);
    return samples_;
  }
  int64_t playedFrames() override {
    std::lock_guard<std::mutex> lock(mutex_);
    return played_;
  }
  int64_t writtenFrames() override {
    std::lock_guard<std::mutex> lock(mutex_);
    return written_;
  }
  void pause() override {}
  void resume() override {}
  void reset() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      written_ = played_ = 0;
      samples_.clear();
    }
    changed_.notify_all();
  }
  void wait(int maxMs) override {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, std::chrono::milliseconds(maxMs));
  }
  // The listener hears up to `frames` after the last reset (at most what was written).
  void hear(int64_t frames) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      played_ = std::min(frames, written_);
    }
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int64_t written_ = 0, played_ = 0;
  std::vector<int16_t> samples_;
};

// Tracks whose lengths are no whole number of output blocks: the first ends inside a block,
// and the queued one follows from the very next sample. The output holds exactly the two
// tracks back to back: nothing of a short block padded, nothing of the joined track left
// out or silenced.
TEST(Channel, TheQueuedTrackFollowsAtTheNextSampleInsideABlock) {
  constexpr size_t kFirst = 1003, kSecond = 497;
  std::vector<int16_t> expected;
  for (const size_t frames : {kFirst, kSecond}) {
    SineDecoder track(8000, static_cast<int64_t>(frames));
    std::vector<float> in(frames);
    ASSERT_EQ(track.read(in.data(), frames), frames);
    std::vector<int16_t> out(frames * kOutputChannels);
    ToStereo16(in.data(), 1, frames, 1.0f, out.data());
    expected.insert(expected.end(), out.begin(), out.end());
  }
  auto sinkOwned = std::make_unique<HandPlayedSink>();
  HandPlayedSink& sink = *sinkOwned;
  auto channel =
      Channel::Start(std::make_unique<SineDecoder>(8000, kFirst), std::move(sinkOwned), nullptr);
  std::atomic<int> joins{0}, ends{0};
  channel->addEndCallback([&](bool joined) { ++(joined ? joins : ends); });
  channel->queueNext([=] { return std::make_unique<SineDecoder>(8000, kSecond); });
  ASSERT_TRUE(channel->play(true));
  // The listener hears whatever is written, until the stream's end is told.
  ASSERT_TRUE(WaitUntil([&] {
    sink.hear(sink.writtenFrames());
    return ends == 1;
  })) << sink.writtenFrames()
      << " frames written";
  EXPECT_EQ(joins, 1);
  const std::vector<int16_t> heard = sink.samples();
  ASSERT_EQ(heard.size(), expected.size());
  // The first sample that differs, if any: where a track went wrong.
  const auto differs = std::mismatch(heard.begin(), heard.end(), expected.begin());
  EXPECT_TRUE(differs.first == heard.end())
      << "frame " << (differs.first - heard.begin()) / kOutputChannels << " differs";
}

// The next track is joined at the last sample of the current one and becomes the stream
// when it is heard; a seek back before that takes the join back, and a track of another
// format is never joined.
TEST(Channel, TheQueuedTrackJoinsWhenHeardAndASeekBeforeThatTakesItBack) {
  auto sinkOwned = std::make_unique<HandPlayedSink>();
  HandPlayedSink& sink = *sinkOwned;
  auto started =
      Channel::Start(std::make_unique<SineDecoder>(8000, 1000), std::move(sinkOwned), nullptr);
  Channel& channel = *started;
  std::atomic<int> joins{0}, ends{0}, opened{0};
  channel.addEndCallback([&](bool joined) { ++(joined ? joins : ends); });
  channel.queueNext([&]() -> std::unique_ptr<Decoder> {
    ++opened;
    return std::make_unique<SineDecoder>(8000, 500);
  });
  // The listener hears on to `frames` (after the last reset) as the worker fills the output.
  const auto playTo = [&](int64_t frames) {
    while (sink.playedFrames() < frames) {
      const int64_t want = std::min(frames, sink.playedFrames() + 400);
      ASSERT_TRUE(WaitUntil([&] { return sink.writtenFrames() >= want; }))
          << sink.writtenFrames() << " written, " << want << " wanted";
      sink.hear(want);
    }
  };
  ASSERT_TRUE(channel.play(true));
  ASSERT_TRUE(WaitUntil([&] { return sink.writtenFrames() == 400 && opened == 1; }))
      << "the next track is opened ahead while the output is full";

  // The current track's last sample is queued, and the next one's first right after it.
  playTo(900);
  ASSERT_TRUE(WaitUntil([&] { return sink.writtenFrames() == 1300; }));
  EXPECT_EQ(channel.positionFrames(), 900);
  EXPECT_EQ(channel.lengthFrames(), 1000);
  EXPECT_EQ(joins, 0) << "not heard yet";

  // A seek back into the current track: the joined samples are dropped with the queue,
  // and the next track is opened again.
  ASSERT_TRUE(channel.setPositionFrames(500));
  EXPECT_EQ(channel.positionFrames(), 500);
  ASSERT_TRUE(WaitUntil([&] { return sink.writtenFrames() == 400 && opened == 2; }));
  EXPECT_EQ(channel.lengthFrames(), 1000);
  // Joined again after the current track's 500 remaining frames.
  playTo(400);
  ASSERT_TRUE(WaitUntil([&] { return sink.writtenFrames() == 800; }));
  EXPECT_EQ(channel.positionFrames(), 900);
  playTo(500);
  ASSERT_TRUE(WaitUntil([&] { return joins == 1; }));
  EXPECT_EQ(channel.positionFrames(), 0) << "the new track from its start";
  EXPECT_EQ(channel.lengthFrames(), 500);
  playTo(750);
  EXPECT_EQ(channel.positionFrames(), 250);
  EXPECT_EQ(channel.activity(), kBassPlaying);
  playTo(1000);
  ASSERT_TRUE(WaitUntil([&] { return ends == 1; }));
  EXPECT_EQ(channel.activity(), kBassStopped);
  EXPECT_EQ(channel.positionFrames(), 500);
  EXPECT_EQ(joins, 1);
}

// A track's gain belongs to its decoder: across a join the next track's gain starts at its
// first sample, and a seek back before the join is heard brings the current track's back.
TEST(Channel, EachTrackPlaysAtItsOwnGainFromItsFirstSample) {
  struct Level : SineDecoder {
    Level(int64_t frames) : SineDecoder(8000, frames) {}
    size_t read(float* out, size_t n) override {
      const size_t got = SineDecoder::read(out, n);
      std::fill(out, out + got, 0.25f);
      return got;
    }
  };
  auto sinkOwned = std::make_unique<HandPlayedSink>();
  HandPlayedSink& sink = *sinkOwned;
  // 950 frames: the join falls inside an output block of 100.
  auto started = Channel::Start(std::make_unique<Level>(950), std::move(sinkOwned), nullptr);
  Channel& channel = *started;
  channel.setGain(0.5f);
  channel.setQueuedGain(2.0f);
  channel.queueNext([] { return std::make_unique<Level>(500); });
  channel.setQueuedGain(4.0f);  // for a later queue call: the track queued keeps its 2
  const auto sample = [](float v) {
    int16_t out[2];
    ToStereo16(&v, 1, 1, 1.0f, out);
    return out[0];
  };
  const int16_t quiet = sample(0.125f), loud = sample(0.5f);
  // Every sample written from `from` on: `before` up to the join at `joinAt`, `after` on.
  const auto check = [&](size_t from, size_t joinAt, size_t to) {
    const std::vector<int16_t> written = sink.samples();
    ASSERT_GE(written.size(), to * kOutputChannels);
    for (size_t i = from; i < to; ++i)
      ASSERT_EQ(written[i * kOutputChannels], i < joinAt ? quiet : loud) << i;
  };
  ASSERT_TRUE(channel.play(true));
  // Heard up to 900: the join is written (four blocks ahead) but not heard.
  for (int64_t heard = 100; heard <= 900; heard += 100) {
    ASSERT_TRUE(WaitUntil([&] { return sink.writtenFrames() >= heard + 300; }));
    sink.hear(heard);
  }
  ASSERT_TRUE(WaitUntil([&] { return sink.writtenFrames() >= 1300; }));
  check(0, 950, 1300);
  // Back into the first track before the join is heard: its own gain again, and the next
  // track's from its first sample once more.
  ASSERT_TRUE(channel.setPositionFrames(600));
  ASSERT_TRUE(WaitUntil([&] { return sink.writtenFrames() >= 400; }));
  check(0, 350, 400);
  EXPECT_EQ(channel.gain(), 2.0f) << "the worker decodes the next track ahead";
  EXPECT_EQ(channel.queuedGain(), 4.0f);
}

// The clock-paced output the library plays on, recording what the listener hears: every
// frame's left sample in order, and each place where the queue ran dry (the listener heard
// silence there) with how long it had been since the write before.
class RecordingClockSink : public OutputSink {
 public:
  struct Gap {
    int64_t atFrame;
    double sinceLastWriteMs;
  };
  explicit RecordingClockSink(int rate) : clock_(rate, rate / 20, 4) {}
  size_t blockFrames() const override { return clock_.blockFrames(); }
  bool canWrite() override { return clock_.canWrite(); }
  void write(const int16_t* frames, size_t count) override {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto now = std::chrono::steady_clock::now();
    const int64_t written = clock_.writtenFrames();
    if (written > 0 && clock_.playedFrames() >= written) {
      gaps_.push_back(
          {written, std::chrono::duration<double, std::milli>(now - lastWrite_).count()});
    }
    lastWrite_ = now;
    for (size_t i = 0; i < count; ++i) left_.push_back(frames[2 * i]);
    clock_.write(frames, count);
  }
  int64_t playedFrames() override { return clock_.playedFrames(); }
  int64_t writtenFrames() override { return clock_.writtenFrames(); }
  void pause() override { clock_.pause(); }
  void resume() override { clock_.resume(); }
  void reset() override {
    std::lock_guard<std::mutex> lock(mutex_);
    left_.clear();
    gaps_.clear();
    clock_.reset();
  }
  void wait(int maxMs) override { clock_.wait(maxMs); }
  std::vector<int16_t> left() {
    std::lock_guard<std::mutex> lock(mutex_);
    return left_;
  }
  std::vector<Gap> gaps() {
    std::lock_guard<std::mutex> lock(mutex_);
    return gaps_;
  }

 private:
  ClockSink clock_;
  std::mutex mutex_;
  std::vector<int16_t> left_;
  std::vector<Gap> gaps_;
  std::chrono::steady_clock::time_point lastWrite_;
};

// One level for the whole track, so the recording tells the tracks apart.
class LevelDecoder : public Decoder {
 public:
  LevelDecoder(int64_t frames, float level) : frames_(frames), level_(level) {}
  StreamFormat format() const override { return {8000, 1}; }
  int64_t lengthFrames() const override { return frames_; }
  size_t read(float* out, size_t n) override {
    const size_t done = static_cast<size_t>(std::min<int64_t>(int64_t(n), frames_ - at_));
    std::fill(out, out + done, level_);
    at_ += static_cast<int64_t>(done);
    return done;
  }
  bool seek(int64_t frame) override {
    at_ = frame;
    return true;
  }

 private:
  int64_t frames_, at_ = 0;
  float level_;
};

// A next track that is slow to open (a long file indexed at opening, a file on a slow
// share) is opened while the current one plays on: the listener hears every sample of the
// current track without a break, then the next one. Here the open does not answer until the
// whole current track has been written, so an open made on the stream's own thread would
// leave the track unfinished.
TEST(Channel, ASlowOpenOfTheNextTrackTakesNothingFromTheCurrentOne) {
  static constexpr int64_t kCurrent = 6400;  // 0.8 s
  static constexpr int64_t kNext = 1600;
  auto sinkOwned = std::make_unique<RecordingClockSink>(8000);
  RecordingClockSink& sink = *sinkOwned;
  auto channel =
      Channel::Start(std::make_unique<LevelDecoder>(kCurrent, 0.5f), std::move(sinkOwned), nullptr);
  std::atomic<int> joins{0}, ends{0};
  channel->addEndCallback([&](bool joined) { ++(joined ? joins : ends); });
  std::mutex gateMutex;
  std::condition_variable gateChanged;
  bool gateOpen = false;
  const auto openGate = [&] {
    std::lock_guard<std::mutex> lock(gateMutex);
    gateOpen = true;
    gateChanged.notify_all();
  };
  channel->queueNext([&]() -> std::unique_ptr<Decoder> {
    // The open itself is held, as a disk or a share would hold it.
    std::unique_lock<std::mutex> lock(gateMutex);
    gateChanged.wait(lock, [&] { return gateOpen; });
    return std::make_unique<LevelDecoder>(kNext, -0.5f);
  });
  ASSERT_TRUE(channel->play(true));
  const bool currentWritten = WaitUntil([&] { return sink.left().size() >= size_t(kCurrent); });
  openGate();
  EXPECT_TRUE(currentWritten) << "the current track stopped while the next one was opening";
  ASSERT_TRUE(WaitUntil([&] { return ends == 1; }));
  EXPECT_EQ(joins, 1);
  for (const RecordingClockSink::Gap& gap : sink.gaps()) {
    EXPECT_GE(gap.atFrame, kCurrent) << "the output ran dry inside the current track after "
                                     << gap.sinceLastWriteMs << " ms without a write";
  }
  const std::vector<int16_t> heard = sink.left();
  ASSERT_EQ(heard.size(), size_t(kCurrent + kNext));
  EXPECT_EQ(std::count(heard.begin(), heard.begin() + kCurrent, int16_t(16384)), kCurrent);
  EXPECT_EQ(std::count(heard.begin() + kCurrent, heard.end(), int16_t(-16384)), kNext);
}

TEST(Channel, ATrackOfAnotherFormatIsNotJoined) {
  for (const StreamFormat other : {StreamFormat{16000, 1}, StreamFormat{8000, 2}}) {
    struct OtherFormat : SineDecoder {
      OtherFormat(StreamFormat f) : SineDecoder(f.sampleRate, 500), f_(f) {}
      StreamFormat format() const override { return f_; }
      StreamFormat f_;
    };
    auto sinkOwned = std::make_unique<HandPlayedSink>();
    HandPlayedSink& sink = *sinkOwned;
    auto started =
        Channel::Start(std::make_unique<SineDecoder>(8000, 300), std::move(sinkOwned), nullptr);
    Channel& channel = *started;
    std::atomic<int> joins{0}, ends{0}, endsWhenHanded{-1};
    std::unique_ptr<Decoder> handed;
    channel.addEndCallback([&](bool joined) { ++(joined ? joins : ends); });
    // The track opened ahead is handed on, unread, before the end is told.
    channel.queueNext([&] { return std::make_unique<OtherFormat>(other); },
                      [&](std::unique_ptr<Decoder> decoder) {
                        endsWhenHanded = ends.load();
                        handed = std::move(decoder);
                      });
    ASSERT_TRUE(channel.play(true));
    ASSERT_TRUE(WaitUntil([&] { return sink.writtenFrames() == 300; }));
    sink.hear(300);
    ASSERT_TRUE(WaitUntil([&] { return ends == 1; })) << other.sampleRate;
    EXPECT_EQ(joins, 0);
    EXPECT_EQ(sink.writtenFrames(), 300);
    EXPECT_EQ(endsWhenHanded, 0);
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(handed->format().sampleRate, other.sampleRate);
    float first[2] = {1, 1};
    ASSERT_EQ(handed->read(first, 1), 1u);
    EXPECT_EQ(first[0], 0.0f) << "unread: from its first sample";
  }
}

}  // namespace
}  // namespace audiolib
