// Opus in Ogg checked against opus-tools' decoder (opusdec, on the same opusfile library)
// sample for sample, in the channel counts opusenc writes, and by the tone in each channel.
#include "audiolib/opus_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "audiolib/builtin_decoders.h"
#include "audiolib/byte_sources.h"
#include "audiolib/channel_order.h"
#include "audiolib/spectrum_fft.h"
#include "tests/audiolib/decoder_test_support.h"

namespace audiolib_test {
namespace {

struct OpusCase {
  const char* name;
  int sourceRate;  // what opusenc was given; Opus decodes at 48 kHz
  int channels;
};

const OpusCase kCases[] = {
    {"stereo_44100", 44100, 2}, {"mono_48000", 48000, 1}, {"six_48000", 48000, 6}};

class OpusTest : public ::testing::TestWithParam<OpusCase> {
 protected:
  void SetUp() override {
    const OpusCase& c = GetParam();
    const std::string base = std::string("opus_tones_") + c.name;
    // Channel 1 holds the 1 kHz tone; the others tones of their own.
    const std::string wav = MakeTonesWav(base + ".wav", c.sourceRate, c.channels, 3);
    // Named .ogg: an Ogg file that holds Opus, as users have them.
    file_ = MakeFixture(base + ".ogg", "opusenc --quiet '" + wav + "' {out}");
    reference_ = VorbisOrderToWave(
        ReadRawFloats(MakeFixture(base + ".f32",
                                  "opusdec --quiet --float --rate 48000 '" + file_ + "' {out}")),
        c.channels);
  }

  std::string file_;
  std::vector<float> reference_;
};

TEST_P(OpusTest, LengthAndSamplesMatchTheReferenceDecoder) {
  const OpusCase& c = GetParam();
  const Bytes bytes = ReadFileBytes(file_);
  auto d = audiolib::OpenBuiltinDecoder(audiolib::CopyMemorySource(bytes.data(), bytes.size()));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->format().sampleRate, 48000);
  EXPECT_EQ(d->format().channels, c.channels);
  EXPECT_EQ(d->lengthFrames(), 3 * 48000);
  const std::vector<float> got = DecodeAll(*d, 1000);
  ASSERT_EQ(got.size(), reference_.size());
  for (size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], reference_[i]) << i;

  // Seeking lands on the exact sample. The library decodes a short stretch before the place
  // but not from the start, so its output converges on the straight decode within about
  // 200 ms: the place is checked there.
  constexpr size_t kSettle = 10000;
  std::vector<float> buf((kSettle + 100) * c.channels);
  for (int64_t at : {int64_t(48000 + 17), int64_t(0), int64_t(48000 * 3 - kSettle - 100)}) {
    SCOPED_TRACE(at);
    ASSERT_TRUE(d->seek(at));
    ASSERT_EQ(d->read(buf.data(), kSettle + 100), kSettle + 100);
    for (size_t i = kSettle * c.channels; i < buf.size(); ++i)
      ASSERT_NEAR(buf[i], reference_[at * c.channels + i], 1e-3) << i;
  }
  ASSERT_TRUE(d->seek(48000 * 3));
  EXPECT_EQ(d->read(buf.data(), 100), 0u);  // the end
}

TEST_P(OpusTest, EveryChannelHoldsItsToneInPlace) {
  const OpusCase& c = GetParam();
  auto d = audiolib::OpenOpusDecoder(audiolib::OpenFileSource(file_.c_str()));
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(d->seek(48000));
  std::vector<float> frames(256 * c.channels), one(256), bins(128);
  ASSERT_EQ(d->read(frames.data(), 256), 256u);
  for (int ch = 0; ch < c.channels; ++ch) {
    if (audiolib::WaveSpeaker(c.channels, ch) == audiolib::Speaker::kLfe) continue;
    SCOPED_TRACE(ch);
    for (int i = 0; i < 256; ++i) one[i] = frames[i * c.channels + ch];
    audiolib::SpectrumFft256(one.data(), bins.data());
    const int hz = ch == 0 ? 1000 : 300 + 450 * ch;
    const int expectedBin = int(std::lround(double(hz) * 256 / 48000));
    EXPECT_EQ(std::max_element(bins.begin(), bins.end()) - bins.begin(), expectedBin);
  }
}

// The Ogg page checksum (polynomial 0x04C11DB7, not reflected, starting from 0), over the
// page with its own checksum field zeroed.
uint32_t OggPageCrc(const uint8_t* page, size_t size) {
  uint32_t crc = 0;
  for (size_t i = 0; i < size; ++i) {
    crc ^= uint32_t(i >= 22 && i < 26 ? 0 : page[i]) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  return crc;
}

// The header's output gain, which R128 gains in the tags are relative to, is the decoder's
// to apply: the same stream with -6.02 dB written into its header (Q7.8: -1541) decodes to
// each sample of the stream without it, times 10^(-1541 / 256 / 20).
TEST(OpusHeader, OutputGainIsApplied) {
  const std::string wav = MakeTonesWav("opus_gain_source.wav", 48000, 1, 1);
  const std::string file =
      MakeFixture("opus_gain_plain.opus", "opusenc --quiet '" + wav + "' {out}");
  const Bytes plain = ReadFileBytes(file);
  // The first page holds the identification header alone: 27 bytes of page header, a
  // one-entry segment table, then "OpusHead" whose output gain is at offset 16.
  ASSERT_GT(plain.size(), 28u + 19u);
  ASSERT_EQ(plain[26], 1);
  const size_t head = 28, pageSize = head + plain[27];
  ASSERT_EQ(std::memcmp(&plain[head], "OpusHead", 8), 0);
  ASSERT_EQ(plain[head + 16] | plain[head + 17] << 8, 0) << "the encoder wrote a gain";
  Bytes quieter = plain;
  const int16_t q78 = -1541;
  quieter[head + 16] = uint8_t(q78 & 0xFF);
  quieter[head + 17] = uint8_t((q78 >> 8) & 0xFF);
  const uint32_t crc = OggPageCrc(quieter.data(), pageSize);
  for (int i = 0; i < 4; ++i) quieter[22 + i] = uint8_t(crc >> (8 * i));

  auto a = audiolib::OpenBuiltinDecoder(audiolib::CopyMemorySource(plain.data(), plain.size()));
  auto b = audiolib::OpenBuiltinDecoder(audiolib::CopyMemorySource(quieter.data(), quieter.size()));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  const std::vector<float> loud = DecodeAll(*a, 1000), soft = DecodeAll(*b, 1000);
  ASSERT_EQ(loud.size(), soft.size());
  const double factor = std::pow(10.0, q78 / 256.0 / 20.0);
  size_t compared = 0;
  for (size_t i = 0; i < loud.size(); ++i)
    if (std::fabs(loud[i]) > 0.05f) {
      ASSERT_NEAR(soft[i] / loud[i], factor, 1e-4) << i;
      ++compared;
    }
  EXPECT_GT(compared, loud.size() / 2);
}

INSTANTIATE_TEST_SUITE_P(Files, OpusTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Real files from other encoders (data/ORIGIN.md): libopus 0.9.11's mono file, and one whose
// header asks for an output gain. The length is opusdec's sample count and what reading
// gives; a seek to 10 %, 40 % and the last second lands on the place, where after the
// stretch the library decodes before it the audio is the straight decode's.
TEST(OpusRealFiles, PlayTheirTrueLengthAndSeekToThePlace) {
  const char* sourceDir = std::getenv("LYRAFEN_SOURCE_DIR");
  ASSERT_NE(sourceDir, nullptr);
  for (const char* name : {"libopus-0.9.11.opus", "output-gain.opus"}) {
    SCOPED_TRACE(name);
    const std::string file = std::string(sourceDir) + "/tests/audiolib/data/" + name;
    const Bytes bytes = ReadFileBytes(file);
    auto d = audiolib::OpenBuiltinDecoder(audiolib::CopyMemorySource(bytes.data(), bytes.size()));
    ASSERT_NE(d, nullptr);
    const int channels = d->format().channels;
    const std::vector<float> reference = VorbisOrderToWave(
        ReadRawFloats(MakeFixture(std::string("opus_real_") + name + ".f32",
                                  "opusdec --quiet --float --rate 48000 '" + file + "' {out}")),
        channels);
    const int64_t frames = int64_t(reference.size()) / channels;
    EXPECT_EQ(d->lengthFrames(), frames);
    const std::vector<float> got = DecodeAll(*d, 1000);
    ASSERT_EQ(got.size(), reference.size());
    for (size_t i = 0; i < got.size(); ++i) ASSERT_NEAR(got[i], reference[i], 1e-6f) << i;

    constexpr int64_t kSettle = 10000;
    for (int64_t at : {frames / 10, frames * 4 / 10, frames - 48000}) {
      SCOPED_TRACE(at);
      ASSERT_TRUE(d->seek(at));
      std::vector<float> buf(size_t(kSettle + 100) * channels);
      ASSERT_EQ(d->read(buf.data(), kSettle + 100), size_t(kSettle + 100));
      for (size_t i = size_t(kSettle) * channels; i < buf.size(); ++i)
        ASSERT_NEAR(buf[i], reference[size_t(at) * channels + i], 1e-3) << i;
    }
  }
}

TEST(OpusDamageTest, CutAndBrokenFilesEndCleanly) {
  const std::string wav =
      MakeFixture("opus_cut_source.wav", "sox -R -n -r 48000 -c 2 -b 16 {out} synth 2 sine 440");
  const Bytes bytes =
      ReadFileBytes(MakeFixture("opus_cut.opus", "opusenc --quiet '" + wav + "' {out}"));
  for (size_t keep : {size_t(4), size_t(40), size_t(300), bytes.size() / 2, bytes.size() - 1}) {
    SCOPED_TRACE(keep);
    auto d = audiolib::OpenOpusDecoder(audiolib::CopyMemorySource(bytes.data(), keep));
    if (!d) continue;
    EXPECT_LE(DecodeAll(*d).size() / 2, 96000u);
  }
  Bytes noHead = bytes;
  const size_t head = size_t(std::search(noHead.begin(), noHead.end(), "OpusHead", "OpusHead" + 8) -
                             noHead.begin());
  ASSERT_LT(head, noHead.size());
  noHead[head] = 'X';
  EXPECT_EQ(audiolib::OpenOpusDecoder(audiolib::CopyMemorySource(noHead.data(), noHead.size())),
            nullptr);
}

}  // namespace
}  // namespace audiolib_test
