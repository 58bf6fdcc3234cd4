// Streams made here with sox + flac: features the testbench lacks (33-bit side channels,
// ID3v2 in front), damaged and cut files, non-FLAC input, and the float outputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audiolib/byte_sources.h"
#include "audiolib/flac/flac_decoder.h"
#include "flac_test_support.h"
#include "tests/audiolib/decoder_test_support.h"
#include "tests/support/test_paths.h"

namespace {

using flactest::Pcm;

Pcm Reference(const std::string& path, int channels, int bits) {
  Pcm want;
  EXPECT_TRUE(flactest::ReferenceDecode(path, channels, bits, &want));
  return want;
}

struct Generated {
  const char* name;
  int rate, channels, bits;
  const char* synth;
  const char* options;
};

TEST(FlacStream, DecodesGeneratedStreamsExactly) {
  const Generated table[] = {
      // 32-bit stereo: the side channel needs 33 bits.
      {"s32", 48000, 2, 32, "2 sine 440 sine 443 gain -0.1", "-8"},
      {"s32-noise", 44100, 2, 32, "1 whitenoise gain -1", "-5"},
      {"s24-exhaustive", 96000, 2, 24, "1 pinknoise sine 1000", "-8 -e -p"},
      {"s8-mono", 8000, 1, 8, "1 square 300", ""},
      {"s16-6ch", 44100, 6, 16, "1 sine 100 sine 200 sine 300 sine 400 sine 500 sine 600", ""},
      {"s16-tiny-blocks", 44100, 2, 16, "1 sine 440 sine 660", "--blocksize=16 --lax"},
  };
  for (const auto& g : table) {
    SCOPED_TRACE(g.name);
    std::string path = flactest::MakeFlac(g.name, g.rate, g.channels, g.bits, g.synth, g.options);
    ASSERT_FALSE(path.empty());
    auto s = flactest::OpenPath(path);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->format().sampleRate, g.rate);
    EXPECT_EQ(s->format().channels, g.channels);
    EXPECT_EQ(s->bitsPerSample(), g.bits);
    Pcm want = Reference(path, g.channels, g.bits);
    Pcm got = flactest::DecodeAll(*s, 1000);
    EXPECT_EQ(s->lengthFrames(), int64_t(want.frames()));
    EXPECT_TRUE(got.samples == want.samples);
  }
}

TEST(FlacStream, PlaysStreamsWithAnId3v2TagInFront) {
  std::string path = flactest::MakeFlac("id3", 44100, 2, 16, "1 sine 440");
  ASSERT_FALSE(path.empty());
  std::vector<uint8_t> bytes = flactest::ReadFile(path);
  std::vector<uint8_t> tagged = {'I', 'D', '3', 3, 0, 0, 0, 0, 1, 0};  // 128-byte body
  tagged.resize(10 + 128, 0);
  tagged.insert(tagged.end(), bytes.begin(), bytes.end());
  auto plain = flactest::OpenBytes(bytes);
  auto s = flactest::OpenBytes(tagged);
  ASSERT_TRUE(plain && s);
  EXPECT_TRUE(flactest::DecodeAll(*s).samples == flactest::DecodeAll(*plain).samples);
}

// FLAC in Ogg, as `flac --ogg` writes it: the reference decoder's samples, the length, exact
// seeking; a cut file plays what it holds.
TEST(FlacStream, OggFlacMatchesTheReferenceDecoder) {
  const std::string ogg =
      flactest::MakeFlac("ogg-wrapped", 44100, 2, 16, "2 sine 440 sine 300-900", "--ogg");
  ASSERT_FALSE(ogg.empty());
  const std::vector<uint8_t> bytes = flactest::ReadFile(ogg);
  ASSERT_TRUE(bytes.size() > 4 && std::equal(bytes.begin(), bytes.begin() + 4, "OggS"));
  // The reference tool takes a file for Ogg by its name.
  const std::string oga = flactest::ScratchDir() + "/ogg-wrapped.oga";
  flactest::WriteFile(oga, bytes);
  const Pcm want = Reference(oga, 2, 16);
  auto d = audiolib::flac::OpenFlacDecoder(audiolib::CopyMemorySource(bytes.data(), bytes.size()));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->lengthFrames(), int64_t(want.frames()));
  auto all = [](audiolib::Decoder& decoder) {
    std::vector<int32_t> v;
    std::vector<float> buf(2 * 999);
    for (size_t n; (n = decoder.read(buf.data(), 999)) > 0;)
      for (size_t i = 0; i < 2 * n; ++i) v.push_back(int32_t(std::lround(buf[i] * 32768.0f)));
    return v;
  };
  EXPECT_TRUE(all(*d) == want.samples);
  ASSERT_TRUE(d->seek(44100 + 123));
  float some[8];
  ASSERT_EQ(d->read(some, 4), 4u);
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(std::lround(some[i] * 32768.0f), want.samples[2 * (44100 + 123) + i]) << i;

  const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + ptrdiff_t(bytes.size() / 2));
  auto c = audiolib::flac::OpenFlacDecoder(audiolib::CopyMemorySource(cut.data(), cut.size()));
  ASSERT_TRUE(c);
  EXPECT_LT(all(*c).size(), want.samples.size());
}

// FLAC in Ogg made by other encoders: FFmpeg's muxer splits its 16384-sample frames of six
// 24-bit channels across pages (starting with sound, and with a second of silence, which
// once made the raw-FLAC search find a frame inside a page), and libFLAC 1.2.1's file from
// TagLib's test data. Opened as the add-on opens them, each plays the reference decoder's
// samples to the end and seeks to the sample.
TEST(FlacStream, OggFlacOfOtherEncodersPlaysExactly) {
  const std::string dir = flactest::ScratchDir();
  const std::string synth = "sox -q -n -r 48000 -c 6 -b 24 " + dir +
                            "/six.wav synth 3 sine 100 sine 200 sine 300 " +
                            "sine 400 sine 500 sine 600 vol 0.5";
  ASSERT_TRUE(flactest::Run(synth));
  ASSERT_TRUE(flactest::Run("sox -q " + dir + "/six.wav " + dir + "/quiet.wav pad 1 0"));
  for (const char* name : {"six", "quiet"}) {
    ASSERT_TRUE(flactest::Run("ffmpeg -nostdin -v error -y -i " + dir + "/" + name +
                              ".wav -c:a flac -frame_size 16384 -f ogg " + dir + "/" + name +
                              ".oga"));
  }
  struct Case {
    std::string path;
    int channels, bits;
  };
  const Case cases[] = {
      {dir + "/six.oga", 6, 24},
      {dir + "/quiet.oga", 6, 24},
      {testsupport::SourceDir() + "/tests/audiolib/flac/data/libflac-1.2.1.oga", 2, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const Pcm want = Reference(c.path, c.channels, c.bits);
    ASSERT_GT(want.frames(), 0u);
    auto s = flactest::OpenBytes(flactest::ReadFile(c.path));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->format().channels, c.channels);
    EXPECT_EQ(s->lengthFrames(), int64_t(want.frames()));
    const Pcm got = flactest::DecodeAll(*s, 1000);
    EXPECT_TRUE(got.samples == want.samples);
    // 10 %, 40 % and the last second (of either rate).
    const int64_t frames = int64_t(want.frames());
    for (int64_t target : {frames / 10, frames * 4 / 10 + 7, frames - 48000}) {
      SCOPED_TRACE(target);
      ASSERT_TRUE(s->seek(target));
      const Pcm part = flactest::DecodeAll(*s, 100, 100);
      ASSERT_EQ(part.frames(), 100u);
      EXPECT_TRUE(std::equal(part.samples.begin(), part.samples.end(),
                             want.samples.begin() + target * c.channels));
    }
  }
}

// A byte flipped inside one frame: that frame comes out silent, everything else exact, and
// the timeline keeps its length.
TEST(FlacStream, MutesADamagedFrameAndKeepsTheRest) {
  std::string path =
      flactest::MakeFlac("damaged", 44100, 2, 16, "3 sine 440 sine 550", "--blocksize=4096");
  ASSERT_FALSE(path.empty());
  std::vector<uint8_t> bytes = flactest::ReadFile(path);
  Pcm want = Reference(path, 2, 16);
  for (size_t at : {bytes.size() / 2, bytes.size() / 3 + 7}) {
    SCOPED_TRACE(at);
    std::vector<uint8_t> broken = bytes;
    broken[at] ^= 0x5A;
    auto s = flactest::OpenBytes(broken);
    ASSERT_TRUE(s);
    Pcm got = flactest::DecodeAll(*s);
    ASSERT_EQ(got.frames(), want.frames());
    size_t first = SIZE_MAX, last = 0;
    for (size_t i = 0; i < got.samples.size(); ++i) {
      if (got.samples[i] != want.samples[i]) {
        first = std::min(first, i / 2);
        last = i / 2;
        EXPECT_EQ(got.samples[i], 0) << "frame " << i / 2;
      }
    }
    ASSERT_NE(first, SIZE_MAX) << "the damage went unnoticed";
    EXPECT_EQ(first / 4096, last / 4096) << "more than the damaged frame was lost";
  }
}

TEST(FlacStream, EndsCleanlyWhereACutFileEnds) {
  std::string path = flactest::MakeFlac("cut", 44100, 2, 16, "3 sine 440", "--blocksize=4096");
  ASSERT_FALSE(path.empty());
  std::vector<uint8_t> bytes = flactest::ReadFile(path);
  Pcm want = Reference(path, 2, 16);
  bytes.resize(bytes.size() * 6 / 10);
  auto s = flactest::OpenBytes(bytes);
  ASSERT_TRUE(s);
  Pcm got = flactest::DecodeAll(*s);
  // Every whole frame is there, the torn last one is not; the length says so.
  EXPECT_EQ(got.frames() % 4096, 0u);
  EXPECT_GT(got.frames(), want.frames() / 2);
  EXPECT_EQ(s->lengthFrames(), int64_t(got.frames()));
  EXPECT_TRUE(std::equal(got.samples.begin(), got.samples.end(), want.samples.begin()));
}

TEST(FlacStream, TakesTheLengthFromTheFramesWhenStreamInfoHasNone) {
  std::string path = flactest::MakeFlac("nototal", 22050, 1, 16, "2.5 sine 440");
  ASSERT_FALSE(path.empty());
  std::vector<uint8_t> bytes = flactest::ReadFile(path);
  // STREAMINFO's 36-bit total sits in the low bits of bytes 8+14 .. 8+17 (after the marker
  // and the block header).
  bytes[4 + 4 + 13] &= 0xF0;
  for (int i = 14; i < 18; ++i) bytes[4 + 4 + i] = 0;
  auto s = flactest::OpenBytes(bytes);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->metadata().info.totalSamples, 0u);
  EXPECT_EQ(s->lengthFrames(), 55125);
}

// A file that becomes unreadable while it plays (a drive pulled, a file cut short by
// another program): the stream is dead.
TEST(FlacStream, AStreamWhoseSourceFailsIsDead) {
  // Noise, so the file is larger than what the decoder reads ahead.
  std::string path = flactest::MakeFlac("dies", 44100, 2, 16, "5 whitenoise gain -3");
  ASSERT_FALSE(path.empty());
  const std::vector<uint8_t> bytes = flactest::ReadFile(path);
  auto source =
      std::make_shared<audiolib_test::FailingSource>(std::string(bytes.begin(), bytes.end()));
  auto d = audiolib::flac::OpenFlacDecoder(source);
  ASSERT_TRUE(d);
  audiolib_test::ExpectDeadOnceTheSourceFails(*d, *source);
}

TEST(FlacStream, RefusesWhatIsNotFlac) {
  std::string wav = flactest::ScratchDir() + "/plain.wav";
  ASSERT_TRUE(flactest::Run("sox -q -n -r 44100 -c 2 -b 16 " + wav + " synth 0.5 sine 440"));
  std::vector<uint8_t> noise(100000);
  uint32_t x = 1;
  for (auto& b : noise) b = uint8_t((x = x * 1103515245u + 12345u) >> 24);
  std::vector<uint8_t> syncs(5000);
  for (size_t i = 0; i < syncs.size(); ++i) syncs[i] = i % 2 ? 0xF8 : 0xFF;
  std::vector<uint8_t> markerOnly = {'f', 'L', 'a', 'C'};
  std::vector<uint8_t> markerGarbage = markerOnly;
  markerGarbage.insert(markerGarbage.end(), noise.begin(), noise.end());

  const std::pair<const char*, std::vector<uint8_t>> table[] = {
      {"empty", {}},
      {"wav", flactest::ReadFile(wav)},
      {"noise", noise},
      {"sync codes only", syncs},
      {"marker only", markerOnly},
      {"marker then noise", markerGarbage},
  };
  for (const auto& [name, bytes] : table) {
    EXPECT_FALSE(flactest::OpenBytes(bytes)) << name;
  }
}

TEST(FlacDecoder, GivesFloatsScaledByTheDepth) {
  const Generated table[] = {
      {"f16", 44100, 2, 16, "0.5 sine 440 sine 880", ""},
      {"f24", 48000, 1, 24, "0.5 sine 440", ""},
      {"f32", 48000, 2, 32, "0.5 sine 440 sine 441", ""},
  };
  for (const auto& g : table) {
    SCOPED_TRACE(g.name);
    std::string path = flactest::MakeFlac(g.name, g.rate, g.channels, g.bits, g.synth, g.options);
    ASSERT_FALSE(path.empty());
    Pcm want = Reference(path, g.channels, g.bits);
    auto decoder = audiolib::flac::OpenFlacDecoder(audiolib::OpenFileSource(path.c_str()));
    ASSERT_TRUE(decoder);
    EXPECT_EQ(decoder->format().sampleRate, g.rate);
    EXPECT_EQ(decoder->format().channels, g.channels);
    EXPECT_EQ(decoder->lengthFrames(), int64_t(want.frames()));
    std::vector<float> got(want.samples.size() + 64);
    size_t n = 0, r;
    while ((r = decoder->read(got.data() + n * size_t(g.channels), 333)) > 0) n += r;
    ASSERT_EQ(n, want.frames());
    const double scale = std::ldexp(1.0, -(g.bits - 1));
    float peak = 0;
    for (size_t i = 0; i < want.samples.size(); ++i) {
      ASSERT_FLOAT_EQ(got[i], float(want.samples[i] * scale)) << i;
      peak = std::max(peak, std::fabs(got[i]));
    }
    EXPECT_GT(peak, 0.5f);
    EXPECT_LE(peak, 1.0f);
    ASSERT_TRUE(decoder->seek(1000));
    float one[2];
    ASSERT_EQ(decoder->read(one, 1), 1u);
    EXPECT_FLOAT_EQ(one[0], float(want.samples[1000 * size_t(g.channels)] * scale));
  }
}

}  // namespace
