// The MPEG decoder's own work, with a stand-in frame decoder that turns each numbered frame
// into a known ramp: trimming delay and padding, a lagging frame decoder, damaged frames
// and seeking must each put every sample exactly where it belongs. (The real frame decoder
// is the runtime's and is tested with it.)
#include "audiolib/mpeg_decoder.h"

#include <gtest/gtest.h>

#include <set>

#include "audiolib/builtin_decoders.h"
#include "audiolib/byte_sources.h"
#include "tests/audiolib/decoder_test_support.h"
#include "tests/audiolib/mpeg_builder.h"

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

}  // namespace
}  // namespace audiolib_test
