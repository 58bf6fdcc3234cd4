// The MPEG decoder's own work, with a stand-in frame decoder that turns each numbered frame
// into a known ramp: trimming delay and padding, a lagging frame decoder, damaged frames
// and seeking must each put every sample exactly where it belongs. (The real frame decoder
// is the runtime's and is tested with it.)
#include "audiolib/mpeg_decoder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>

#include "audiolib/builtin_decoders.h"
#include "audiolib/byte_sources.h"
#include "tests/audiolib/decoder_test_support.h"
#include "tests/audiolib/mpeg_builder.h"
#include "tests/support/wait.h"

namespace audiolib_test {
namespace {

constexpr int kSpf = 1152;

// Source sample x of a numbered stream: left x / 2^24, right its negative.
float Ramp(int64_t x) { return float(x) / float(1 << 24); }

class RampFrameDecoder : public audiolib::MpegFrameDecoder {
 public:
  RampFrameDecoder(int lag, std::set<uint32_t> bad, bool flushes)
      : lag_(lag), bad_(std::move(bad)), flushes_(flushes) {}

  void reset() override { line_.assign(size_t(lag_) * 2, 0.0f); }

  bool decode(const uint8_t* frame, size_t, std::vector<float>* out) override {
    const uint32_t n = Mp3FrameNumber(frame);
    const bool ok = bad_.count(n) == 0;
    for (int i = 0; i < kSpf; ++i) {
      const float v = ok ? Ramp(int64_t(n) * kSpf + i) : 0.0f;
      line_.push_back(v);
      line_.push_back(-v);
    }
    // Output lags input by lag_ samples, as a synthesis filter bank's does.
    out->insert(out->end(), line_.begin(), line_.begin() + kSpf * 2);
    line_.erase(line_.begin(), line_.begin() + kSpf * 2);
    return ok;
  }

  void flush(std::vector<float>* out) override {
    if (flushes_) out->insert(out->end(), line_.begin(), line_.end());
    line_.clear();
  }

  int outputDelay() const override { return lag_; }

 private:
  int lag_;
  std::set<uint32_t> bad_;
  bool flushes_;
  std::vector<float> line_;
};

struct Case {
  const char* name;
  int lag;
  bool tagged;  // Info frame with delay 576 and padding 1000
  bool flushes;
  std::set<uint32_t> bad;
};

const Case kCases[] = {
    {"plain", 0, false, false, {}},
    {"tagged", 0, true, false, {}},
    {"lagging", 529, false, true, {}},
    {"lagging_tagged", 529, true, true, {}},
    {"lagging_tagged_no_flush", 529, true, false, {}},
    {"damaged_frames", 529, true, true, {0, 3, 19}},
};

constexpr uint32_t kFrames = 20;

class MpegDecoderTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    const Case& c = GetParam();
    if (c.tagged) Append(file_, InfoFrame(kFrames, 576, 1000));
    Append(file_, Mp3Frames(kFrames));
    auto source = audiolib::CopyMemorySource(file_.data(), file_.size());
    auto scan = audiolib::MpegScan::Scan(*source);
    ASSERT_NE(scan, nullptr);
    decoder_ = audiolib::MakeMpegDecoder(
        source, std::move(scan), std::make_unique<RampFrameDecoder>(c.lag, c.bad, c.flushes));
    ASSERT_NE(decoder_, nullptr);
  }

  // What output sample s (left channel) must be.
  float Expected(int64_t s) const {
    const Case& c = GetParam();
    const int64_t x = s + (c.tagged ? 576 : 0);
    // A frame that fails to decode is silence, and so is the lagging tail of the frame
    // before it, which would have come out with it.
    if (c.bad.count(uint32_t(x / kSpf)) || c.bad.count(uint32_t((x + c.lag) / kSpf))) return 0.0f;
    // Without a flush, a lagging decoder never gives its last `lag` samples: silence.
    if (!c.flushes && x >= int64_t(kFrames) * kSpf - c.lag) return 0.0f;
    return Ramp(x);
  }

  // Reads n frames in odd-sized blocks and checks each against Expected from `from`.
  void ExpectRead(int64_t from, int64_t n) {
    std::vector<float> buf(2 * 333);
    int64_t s = from;
    while (s < from + n) {
      size_t got = decoder_->read(buf.data(), 333);
      ASSERT_GT(got, 0u) << "ended early at " << s;
      for (size_t i = 0; i < got && s < from + n; ++i, ++s) {
        ASSERT_EQ(buf[2 * i], Expected(s)) << "sample " << s;
        ASSERT_EQ(buf[2 * i + 1], -Expected(s)) << "sample " << s;
      }
    }
  }

  Bytes file_;
  std::unique_ptr<audiolib::Decoder> decoder_;
};

TEST_P(MpegDecoderTest, ReadsThroughWithEverySampleInPlace) {
  const int64_t length = GetParam().tagged ? kFrames * kSpf - 1576 : kFrames * kSpf;
  ASSERT_EQ(decoder_->lengthFrames(), length);
  EXPECT_EQ(decoder_->format().channels, 2);
  EXPECT_EQ(decoder_->format().sampleRate, 44100);
  ExpectRead(0, length);
  float rest[2 * 16];
  EXPECT_EQ(decoder_->read(rest, 16), 0u);
}

TEST_P(MpegDecoderTest, SeeksToTheExactSample) {
  const int64_t length = decoder_->lengthFrames();
  for (int64_t at : {int64_t(5000), int64_t(0), int64_t(1), int64_t(575), int64_t(576),
                     int64_t(1151), int64_t(1152), int64_t(4 * kSpf + 7), length - 300}) {
    SCOPED_TRACE(at);
    ASSERT_TRUE(decoder_->seek(at));
    ExpectRead(at, 300);
  }
  float buf[2 * 16];
  ASSERT_TRUE(decoder_->seek(length + 10));
  EXPECT_EQ(decoder_->read(buf, 16), 0u);
  ASSERT_TRUE(decoder_->seek(-3));
  ExpectRead(0, 16);
}

INSTANTIATE_TEST_SUITE_P(Cases, MpegDecoderTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MpegOpenerTest, OpensThroughTheRegistryOnlyWithAFrameDecoder) {
  Bytes file = Id3v2Tag(200);
  Append(file, Mp3Frames(8));
  Append(file, Id3v1Tag("Title"));
  auto open = [&] {
    return audiolib::OpenBuiltinDecoder(audiolib::CopyMemorySource(file.data(), file.size()));
  };
  audiolib::SetMpegFrameDecoderFactory(nullptr);
  EXPECT_EQ(open(), nullptr);
  audiolib::MpegStreamInfo seen;
  audiolib::SetMpegFrameDecoderFactory([&](const audiolib::MpegStreamInfo& info) {
    seen = info;
    return std::make_unique<RampFrameDecoder>(0, std::set<uint32_t>{}, true);
  });
  auto d = open();
  audiolib::SetMpegFrameDecoderFactory(nullptr);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(seen.sampleRate, 44100);
  EXPECT_EQ(seen.first.bitrateKbps, 128);
  EXPECT_EQ(d->lengthFrames(), 8 * kSpf);
  ASSERT_NE(d->id3v1(), nullptr);
  EXPECT_EQ(std::string(d->id3v1(), 8), "TAGTitle");
  float buf[2];
  ASSERT_EQ(d->read(buf, 1), 1u);
  EXPECT_EQ(buf[0], 0.0f);
}

// A three-hour stream made on the fly, never held in memory: numbered frames of one
// bit rate (CBR, every third one padded as 44.1 kHz streams are) or of three in turn (VBR,
// behind a Xing frame that announces a count, which may be wrong as in a cut file).
// Reads of the middle past `heldFrom` wait until the test lets them go, as reads from a slow
// share do (the last MiB, where tags are looked for, is never held).
class LongStreamSource : public audiolib::ByteSource {
 public:
  LongStreamSource(uint32_t frames, bool vbr, uint32_t announced)
      : frames_(frames), vbr_(vbr), head_(vbr ? InfoFrame(announced, -1, 0, "Xing") : Bytes()) {}

  int64_t size() const override { return offsetOf(frames_); }
  size_t readAt(int64_t offset, void* buffer, size_t n) override {
    if (offset < 0 || offset >= size()) return 0;
    n = size_t(std::min<int64_t>(int64_t(n), size() - offset));
    if (offset < size() - kTail) {
      std::unique_lock<std::mutex> lock(mutex_);
      furthest_ = std::max(furthest_, offset + int64_t(n));
      released_.wait(lock, [&] { return offset + int64_t(n) <= heldFrom_; });
    }
    auto* out = static_cast<uint8_t*>(buffer);
    std::memset(out, 0, n);
    const int64_t end = offset + int64_t(n);
    // Each frame is zeros but for its header and its number.
    auto place = [&](int64_t at, const uint8_t* bytes, size_t k) {
      for (size_t j = 0; j < k; ++j) {
        if (at + int64_t(j) >= offset && at + int64_t(j) < end)
          out[at + int64_t(j) - offset] = bytes[j];
      }
    };
    if (offset < int64_t(head_.size())) place(0, head_.data(), head_.size());
    uint32_t i = offset < int64_t(head_.size()) ? 0 : frameAt(offset);
    for (; i < frames_ && offsetOf(i) < end; ++i) {
      const int64_t at = offsetOf(i);
      uint8_t header[4] = {kMp3Header[0], kMp3Header[1], kMp3Header[2], kMp3Header[3]};
      if (vbr_) header[2] = kVbrIndex[i % 3];
      if (!vbr_ && i % 3 == 2) header[2] |= 0x02;
      const uint8_t number[4] = {uint8_t(i), uint8_t(i >> 8), uint8_t(i >> 16), uint8_t(i >> 24)};
      place(at, header, 4);
      place(at + int64_t(kNumberAt), number, 4);
    }
    return n;
  }

  void holdFrom(int64_t offset) {
    std::lock_guard<std::mutex> lock(mutex_);
    heldFrom_ = offset;
  }
  void release() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      heldFrom_ = INT64_MAX;
    }
    released_.notify_all();
  }
  static constexpr int64_t kTail = 1 << 20;
  // The furthest byte read before the tail.
  int64_t furthestRead() {
    std::lock_guard<std::mutex> lock(mutex_);
    return furthest_;
  }

 private:
  // VBR: 128, 192 and 64 kbps in turn (417, 626 and 208 bytes).
  static constexpr uint8_t kVbrIndex[3] = {0x90, 0xB0, 0x50};
  static constexpr int64_t kVbrBytes[3] = {417, 626, 208};
  int64_t offsetOf(uint32_t i) const {
    const int64_t cycle = vbr_ ? 417 + 626 + 208 : 3 * 417 + 1;
    int64_t at = int64_t(head_.size()) + int64_t(i / 3) * cycle;
    for (uint32_t k = 0; k < i % 3; ++k) at += vbr_ ? kVbrBytes[k] : 417;
    return at;
  }
  uint32_t frameAt(int64_t at) const {
    const int64_t cycle = vbr_ ? 417 + 626 + 208 : 3 * 417 + 1;
    uint32_t i = uint32_t((at - int64_t(head_.size())) / cycle) * 3;
    while (i + 1 < frames_ && offsetOf(i + 1) <= at) ++i;
    return i;
  }

  const uint32_t frames_;
  const bool vbr_;
  const Bytes head_;
  std::mutex mutex_;
  std::condition_variable released_;
  int64_t heldFrom_ = INT64_MAX;
  int64_t furthest_ = 0;
};

// Gives each frame's number on the left and the sample's place in the frame on the right,
// both exact in a float, so a sample shows exactly where it came from.
class NumberingFrameDecoder : public audiolib::MpegFrameDecoder {
 public:
  void reset() override {}
  bool decode(const uint8_t* frame, size_t, std::vector<float>* out) override {
    const float n = float(Mp3FrameNumber(frame));
    for (int i = 0; i < kSpf; ++i) {
      out->push_back(n);
      out->push_back(float(i));
    }
    return true;
  }
};

// Opening a long MP3 reads only its start and answers with an estimate; the index is made
// on, and its exact length replaces the estimate; a seek the index has not reached yet
// waits for it and lands on the exact sample.
TEST(MpegOpenerTest, ALongStreamOpensAtOnceAndIsIndexedWhileItPlays) {
  constexpr uint32_t kThreeHours = 413438;  // frames of 1 152 samples at 44.1 kHz
  struct Case {
    const char* name;
    bool vbr;
    uint32_t announced;  // by the Xing frame (VBR only)
    int64_t estimate;    // the length before the pass ends; -1: near the exact one
  };
  const Case cases[] = {
      {"CBR", false, 0, -1},
      {"VBR", true, kThreeHours, int64_t(kThreeHours) * kSpf},
      {"VBR cut short of its Xing count", true, kThreeHours + 5000,
       int64_t(kThreeHours + 5000) * kSpf},
  };
  audiolib::SetMpegFrameDecoderFactory(
      [](const audiolib::MpegStreamInfo&) { return std::make_unique<NumberingFrameDecoder>(); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto source = std::make_shared<LongStreamSource>(kThreeHours, c.vbr, c.announced);
    constexpr int64_t kHeld = 2 << 20;
    source->holdFrom(kHeld);
    std::unique_ptr<audiolib::Decoder> d;
    std::atomic<bool> opened{false};
    std::thread opening([&] {
      d = audiolib::OpenMpegDecoder(source);
      opened = true;
    });
    const bool answered = testsupport::WaitUntil([&] { return opened.load(); });
    if (!answered) source->release();
    opening.join();
    ASSERT_TRUE(answered) << "the opener read on past the first " << kHeld << " bytes";
    ASSERT_NE(d, nullptr);
    EXPECT_LE(source->furthestRead(), kHeld);
    EXPECT_TRUE(d->lengthIsEstimate());
    const int64_t exact = int64_t(kThreeHours) * kSpf;
    if (c.estimate >= 0) {
      EXPECT_EQ(d->lengthFrames(), c.estimate);
    } else {
      EXPECT_NEAR(double(d->lengthFrames()), double(exact), 0.001 * double(exact));
    }
    // The first samples play while the index is held.
    float block[2 * 64];
    ASSERT_EQ(d->read(block, 64), 64u);
    EXPECT_EQ(block[0], 0.0f);
    EXPECT_EQ(block[2 * 63 + 1], 63.0f);

    // A seek far past what is indexed: it waits for the index, then lands exactly.
    const int64_t target = int64_t(kThreeHours - 1000) * kSpf + 77;
    std::atomic<bool> sought{false};
    std::thread seeking([&] {
      d->seek(target);
      sought = true;
    });
    EXPECT_TRUE(d->lengthIsEstimate());
    source->release();
    seeking.join();
    ASSERT_EQ(d->read(block, 64), 64u);
    for (int i = 0; i < 64; ++i) {
      ASSERT_EQ(block[2 * i], float(kThreeHours - 1000)) << i;
      ASSERT_EQ(block[2 * i + 1], float(77 + i)) << i;
    }
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !d->lengthIsEstimate(); }));
    EXPECT_EQ(d->lengthFrames(), exact);
    // And on to the exact end.
    ASSERT_TRUE(d->seek(exact - 10));
    EXPECT_EQ(d->read(block, 64), 10u);
    EXPECT_EQ(block[2 * 9], float(kThreeHours - 1));
    EXPECT_EQ(block[2 * 9 + 1], float(kSpf - 1));
  }
  audiolib::SetMpegFrameDecoderFactory(nullptr);
}

// A decoder freed while its index is still being made does not wait for the whole file.
TEST(MpegOpenerTest, FreeingADecoderEndsItsIndexPass) {
  audiolib::SetMpegFrameDecoderFactory(
      [](const audiolib::MpegStreamInfo&) { return std::make_unique<NumberingFrameDecoder>(); });
  auto source = std::make_shared<LongStreamSource>(413438, false, 0);
  auto d = audiolib::OpenMpegDecoder(source);
  audiolib::SetMpegFrameDecoderFactory(nullptr);
  ASSERT_NE(d, nullptr);
  d.reset();
  const int64_t stoppedAt = source->furthestRead();
  EXPECT_LT(stoppedAt, source->size()) << "the pass went on to the end first";
  EXPECT_TRUE(testsupport::HoldsFor([&] { return source->furthestRead() == stoppedAt; }, 100));
}

}  // namespace
}  // namespace audiolib_test
