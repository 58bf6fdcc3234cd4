// Ogg Vorbis checked against the reference decoder's command-line tool (oggdec) sample for
// sample, in every channel count oggenc writes, and by the tone it must contain.
#include "audiolib/vorbis_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audiolib/byte_sources.h"
#include "audiolib/channel_order.h"
#include "audiolib/spectrum_fft.h"
#include "tests/audiolib/decoder_test_support.h"

namespace audiolib_test {
namespace {

struct VorbisCase {
  const char* name;
  int rate;
  int channels;
};

const VorbisCase kCases[] = {{"stereo_44100", 44100, 2},
                             {"mono_22050", 22050, 1},
                             {"three_48000", 48000, 3},
                             {"six_48000", 48000, 6},
                             {"eight_44100", 44100, 8}};

// The 16-bit sample the reference tool writes for a decoded float: nearest, ties to even.
int16_t As16(float v) { return int16_t(std::clamp(std::lrint(v * 32768.0f), -32768L, 32767L)); }

class VorbisTest : public ::testing::TestWithParam<VorbisCase> {
 protected:
  void SetUp() override {
    const VorbisCase& c = GetParam();
    const std::string base = std::string("vorbis_tones_") + c.name;
    // Channel 1 holds the 1 kHz tone; the others tones of their own.
    const std::string wav = MakeTonesWav(base + ".wav", c.rate, c.channels, 5);
    ogg_ = MakeFixture(base + ".ogg", "oggenc -Q -q 4 -o {out} '" + wav + "'");
    // The reference decoder's samples, as 16-bit little-endian raw.
    const Bytes raw =
        ReadFileBytes(MakeFixture(base + ".s16", "oggdec -Q -R -o {out} '" + ogg_ + "'"));
    std::vector<float> samples;
    for (size_t i = 0; i + 1 < raw.size(); i += 2)
      samples.push_back(int16_t(raw[i] | (raw[i + 1] << 8)) / 32768.0f);
    reference_ = VorbisOrderToWave(samples, c.channels);
  }

  std::string ogg_;
  std::vector<float> reference_;
};

TEST_P(VorbisTest, LengthAndSamplesMatchTheReferenceDecoder) {
  const VorbisCase& c = GetParam();
  for (bool inMemory : {false, true}) {
    SCOPED_TRACE(inMemory ? "memory" : "file");
    const Bytes bytes = ReadFileBytes(ogg_);
    auto source = inMemory ? audiolib::CopyMemorySource(bytes.data(), bytes.size())
                           : audiolib::OpenFileSource(ogg_.c_str());
    auto d = audiolib::OpenVorbisDecoder(source);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->format().sampleRate, c.rate);
    EXPECT_EQ(d->format().channels, c.channels);
    EXPECT_EQ(d->lengthFrames(), int64_t(c.rate) * 5);
    std::vector<float> got = DecodeAll(*d, 1000);
    ASSERT_EQ(got.size(), reference_.size());
    // The same decoder: every sample rounds to the reference tool's 16-bit value.
    for (size_t i = 0; i < got.size(); ++i)
      ASSERT_EQ(As16(got[i]), std::lround(reference_[i] * 32768.0f)) << i;
  }
}

// Each channel holds its own tone where the WAVE order puts it (the encoder low-passes LFE).
TEST_P(VorbisTest, EveryChannelHoldsItsToneInPlace) {
  const VorbisCase& c = GetParam();
  auto d = audiolib::OpenVorbisDecoder(audiolib::OpenFileSource(ogg_.c_str()));
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(d->seek(c.rate * 2));
  std::vector<float> frames(256 * c.channels), one(256), bins(128);
  ASSERT_EQ(d->read(frames.data(), 256), 256u);
  for (int ch = 0; ch < c.channels; ++ch) {
    if (audiolib::WaveSpeaker(c.channels, ch) == audiolib::Speaker::kLfe) continue;
    SCOPED_TRACE(ch);
    for (int i = 0; i < 256; ++i) one[i] = frames[i * c.channels + ch];
    audiolib::SpectrumFft256(one.data(), bins.data());
    const int hz = ch == 0 ? 1000 : 300 + 450 * ch;
    const int expectedBin = int(std::lround(double(hz) * 256 / c.rate));
    EXPECT_EQ(std::max_element(bins.begin(), bins.end()) - bins.begin(), expectedBin);
    EXPECT_GT(bins[expectedBin], 0.2f);  // amplitude 0.5, less the off-centre loss
  }
}

TEST_P(VorbisTest, SeeksToTheExactSample) {
  const VorbisCase& c = GetParam();
  auto d = audiolib::OpenVorbisDecoder(audiolib::OpenFileSource(ogg_.c_str()));
  ASSERT_NE(d, nullptr);
  std::vector<float> buf(100 * c.channels);
  for (int64_t at :
       {int64_t(c.rate * 3 + 17), int64_t(0), int64_t(c.rate * 5 - 100), int64_t(4097)}) {
    SCOPED_TRACE(at);
    ASSERT_TRUE(d->seek(at));
    ASSERT_EQ(d->read(buf.data(), 100), 100u);
    for (size_t i = 0; i < buf.size(); ++i)
      ASSERT_EQ(As16(buf[i]), std::lround(reference_[at * c.channels + i] * 32768.0f)) << i;
  }
  ASSERT_TRUE(d->seek(c.rate * 5));
  EXPECT_EQ(d->read(buf.data(), 100), 0u);
  ASSERT_TRUE(d->seek(int64_t(1) << 40));
  EXPECT_EQ(d->read(buf.data(), 100), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, VorbisTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The Ogg pages of a file: offset and length of each.
std::vector<std::pair<size_t, size_t>> OggPages(const Bytes& b) {
  std::vector<std::pair<size_t, size_t>> pages;
  for (size_t at = 0;
       at + 27 <= b.size() && std::equal(b.begin() + at, b.begin() + at + 4, "OggS");) {
    size_t n = 27 + b[at + 26];
    if (at + n > b.size()) break;
    for (int s = 0; s < b[at + 26]; ++s) n += b[at + 27 + s];
    pages.emplace_back(at, n);
    at += n;
  }
  return pages;
}

// A recording of a live stream: the headers, then pages from the middle, so the first
// granule position is far from zero. It plays what it holds, as the reference tool does.
TEST(VorbisLiveCutTest, FirstGranuleFarFromZeroPlays) {
  const std::string wav =
      MakeFixture("vorbis_live_noisy.wav",
                  "sox -R -n -r 44100 -c 2 -b 16 {out} synth 8 sine 1000 pinknoise vol 0.5");
  const std::string whole =
      MakeFixture("vorbis_live_noisy.ogg", "oggenc -Q -o {out} '" + wav + "'");
  const Bytes bytes = ReadFileBytes(whole);
  const auto pages = OggPages(bytes);
  ASSERT_GT(pages.size(), 12u);
  // The header pages have granule position 0; audio pages from the sixth on are kept.
  auto granule = [&](size_t page) {
    uint64_t g = 0;
    for (int i = 7; i >= 0; --i) g = (g << 8) | bytes[pages[page].first + 6 + i];
    return g;
  };
  size_t firstAudio = 0;
  while (granule(firstAudio) == 0) ++firstAudio;
  Bytes cut(bytes.begin(), bytes.begin() + pages[firstAudio].first);
  cut.insert(cut.end(), bytes.begin() + pages[firstAudio + 5].first, bytes.end());
  const std::string cutPath = FixtureDir() + "/vorbis_live_cut.ogg";
  WriteFileBytes(cutPath, cut);
  const Bytes raw =
      ReadFileBytes(MakeFixture("vorbis_live_cut.s16", "oggdec -Q -R -o {out} '" + cutPath + "'"));
  ASSERT_GT(raw.size(), 4u * 44100 * 5) << "the reference tool plays most of it";

  auto d = audiolib::OpenVorbisDecoder(audiolib::CopyMemorySource(cut.data(), cut.size()));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->lengthFrames(), int64_t(raw.size() / 4));
  const std::vector<float> got = DecodeAll(*d, 1000);
  ASSERT_EQ(got.size(), raw.size() / 2);
  for (size_t i = 0; i < got.size(); ++i)
    ASSERT_EQ(As16(got[i]), int16_t(raw[2 * i] | (raw[2 * i + 1] << 8))) << i;
  ASSERT_TRUE(d->seek(44100));
  float some[2];
  ASSERT_EQ(d->read(some, 1), 1u);
  EXPECT_EQ(As16(some[0]), int16_t(raw[4 * 44100] | (raw[4 * 44100 + 1] << 8)));
}

TEST(VorbisDamageTest, CutFilesEndCleanly) {
  const std::string wav =
      MakeFixture("vorbis_cut_source.wav", "sox -R -n -r 44100 -c 2 -b 16 {out} synth 2 sine 440");
  const std::string ogg = MakeFixture("vorbis_cut.ogg", "oggenc -Q -o {out} '" + wav + "'");
  const Bytes bytes = ReadFileBytes(ogg);
  for (size_t keep :
       {size_t(4), size_t(58), size_t(200), size_t(3000), bytes.size() / 2, bytes.size() - 1}) {
    SCOPED_TRACE(keep);
    auto d = audiolib::OpenVorbisDecoder(audiolib::CopyMemorySource(bytes.data(), keep));
    if (!d) continue;
    std::vector<float> all = DecodeAll(*d);
    EXPECT_LE(all.size() / 2, 88200u);
  }
  Bytes notOgg = bytes;
  notOgg[0] = 'X';
  EXPECT_EQ(audiolib::OpenVorbisDecoder(audiolib::CopyMemorySource(notOgg.data(), notOgg.size())),
            nullptr);
}

// Comment headers whose lengths run past the packet are refused (a past decoder wrote
// outside its memory on them).
TEST(VorbisDamageTest, CommentLengthsPastThePacketAreRefused) {
  const std::string wav =
      MakeFixture("vorbis_cut_source.wav", "sox -R -n -r 44100 -c 2 -b 16 {out} synth 2 sine 440");
  const std::string ogg = MakeFixture("vorbis_cut.ogg", "oggenc -Q -o {out} '" + wav + "'");
  const Bytes good = ReadFileBytes(ogg);
  const uint8_t marker[] = {3, 'v', 'o', 'r', 'b', 'i', 's'};
  const size_t comment =
      size_t(std::search(good.begin(), good.end(), marker, marker + 7) - good.begin());
  ASSERT_LT(comment, good.size());
  const size_t vendor = good[comment + 7] | good[comment + 8] << 8;
  for (size_t at : {comment + 7, comment + 11 + vendor}) {  // vendor length, comment count
    for (uint32_t value : {0xFFFFFFFFu, 0x7FFFFFFFu, 0x10000u}) {
      SCOPED_TRACE(testing::Message() << at << " " << value);
      Bytes bad = good;
      for (int i = 0; i < 4; ++i) bad[at + i] = uint8_t(value >> (8 * i));
      EXPECT_EQ(audiolib::OpenVorbisDecoder(audiolib::CopyMemorySource(bad.data(), bad.size())),
                nullptr);
    }
  }
  EXPECT_NE(audiolib::OpenVorbisDecoder(audiolib::CopyMemorySource(good.data(), good.size())),
            nullptr);
}

}  // namespace
}  // namespace audiolib_test
