// Ogg Vorbis through stb_vorbis, checked against the reference decoder (oggdec) and by
// the tone it must contain.
#include "audiolib/vorbis_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audiolib/byte_sources.h"
#include "audiolib/ogg_packets.h"
#include "audiolib/spectrum_fft.h"
#include "tests/audiolib/audio_fixtures.h"

namespace audiolib_test {
namespace {

struct VorbisCase {
  const char* name;
  int rate;
  int channels;
};

const VorbisCase kCases[] = {{"stereo_44100", 44100, 2}, {"mono_22050", 22050, 1}};

class VorbisTest : public ::testing::TestWithParam<VorbisCase> {
 protected:
  void SetUp() override {
    const VorbisCase& c = GetParam();
    const std::string base = std::string("vorbis_") + c.name;
    const std::string wav = MakeFixture(
        base + ".wav", "sox -R -n -r " + std::to_string(c.rate) + " -c " +
                           std::to_string(c.channels) + " -b 16 {out} synth 5 sine 1000 vol 0.5");
    ogg_ = MakeFixture(base + ".ogg", "oggenc -Q -q 4 -o {out} '" + wav + "'");
    // The reference decoder's samples, as 16-bit little-endian raw.
    const Bytes raw =
        ReadFileBytes(MakeFixture(base + ".s16", "oggdec -Q -R -o {out} '" + ogg_ + "'"));
    for (size_t i = 0; i + 1 < raw.size(); i += 2)
      reference_.push_back(int16_t(raw[i] | (raw[i + 1] << 8)) / 32768.0f);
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
    // Two float decoders: they agree to within the reference's 16-bit rounding.
    for (size_t i = 0; i < got.size(); ++i) ASSERT_NEAR(got[i], reference_[i], 2e-4) << i;
  }
}

TEST_P(VorbisTest, HoldsTheOneKilohertzTone) {
  const VorbisCase& c = GetParam();
  auto d = audiolib::OpenVorbisDecoder(audiolib::OpenFileSource(ogg_.c_str()));
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(d->seek(c.rate * 2));
  std::vector<float> frames(256 * c.channels), mono(256), bins(128);
  ASSERT_EQ(d->read(frames.data(), 256), 256u);
  for (int i = 0; i < 256; ++i) mono[i] = frames[i * c.channels];
  audiolib::SpectrumFft256(mono.data(), bins.data());
  const int expectedBin = int(std::lround(1000.0 * 256 / c.rate));
  EXPECT_EQ(std::max_element(bins.begin(), bins.end()) - bins.begin(), expectedBin);
  EXPECT_GT(bins[expectedBin], 0.3f);  // amplitude 0.5, less the off-centre loss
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
      ASSERT_NEAR(buf[i], reference_[at * c.channels + i], 2e-4) << i;
  }
  ASSERT_TRUE(d->seek(c.rate * 5));
  EXPECT_EQ(d->read(buf.data(), 100), 0u);
  ASSERT_TRUE(d->seek(int64_t(1) << 40));
  EXPECT_EQ(d->read(buf.data(), 100), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, VorbisTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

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

// stb_vorbis trusts the comment header's lengths; one past the packet made it write outside
// its memory. Such files must not reach it.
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

TEST(OggPacketsTest, CommentHeaderLengthChecks) {
  auto packet = [](uint32_t vendor, uint32_t count, std::vector<uint32_t> lengths, size_t body) {
    Bytes p = {3, 'v', 'o', 'r', 'b', 'i', 's'};
    auto put = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) p.push_back(uint8_t(v >> (8 * i)));
    };
    put(vendor);
    p.insert(p.end(), std::min<size_t>(vendor, 8), 'v');
    put(count);
    for (uint32_t n : lengths) {
      put(n);
      p.insert(p.end(), std::min<size_t>(n, body), 'c');
    }
    p.push_back(1);  // framing bit
    return p;
  };
  EXPECT_TRUE(audiolib::IsSoundVorbisCommentPacket(packet(8, 2, {3, 5}, 99)));
  EXPECT_TRUE(audiolib::IsSoundVorbisCommentPacket(packet(0, 0, {}, 0)));
  EXPECT_FALSE(audiolib::IsSoundVorbisCommentPacket(packet(9, 0, {}, 0)));
  EXPECT_FALSE(audiolib::IsSoundVorbisCommentPacket(packet(0xFFFFFFFF, 0, {}, 0)));
  EXPECT_FALSE(audiolib::IsSoundVorbisCommentPacket(packet(8, 3, {3, 5}, 99)));
  EXPECT_FALSE(audiolib::IsSoundVorbisCommentPacket(packet(8, 2, {3, 6}, 5)));
  EXPECT_FALSE(audiolib::IsSoundVorbisCommentPacket(packet(8, 0x40000000, {}, 0)));
  Bytes noFraming = packet(8, 2, {3, 5}, 99);
  noFraming.back() = 0;
  EXPECT_FALSE(audiolib::IsSoundVorbisCommentPacket(noFraming));
}

}  // namespace
}  // namespace audiolib_test
