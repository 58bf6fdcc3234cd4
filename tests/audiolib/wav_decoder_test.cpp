// WAVE decoding against sox, and the chunk layouts real files get wrong.
#include "audiolib/wav_decoder.h"

#include <gtest/gtest.h>

#include "audiolib/byte_sources.h"
#include "tests/audiolib/decoder_test_support.h"
#include "tests/audiolib/wav_builder.h"

namespace audiolib_test {
namespace {

using audiolib::OpenWavDecoder;

struct SoxVariant {
  const char* name;
  const char* soxOptions;  // output options for sox
  int rate;
  int channels;
  // sox keeps 32-bit integers internally and rounds them to 24 bits on the way to floats;
  // for sources finer than that the decoder's nearest float can differ by one such step.
  float tolerance = 0.0f;
};

// Every sample encoding the decoder reads, as sox writes it (sox picks the extensible
// header itself for more than 16 bits or more than 2 channels; wavpcm forces the plain one).
const SoxVariant kVariants[] = {
    {"u8_mono", "-b 8 -c 1", 44100, 1},
    {"s16_stereo", "-b 16 -c 2", 44100, 2},
    {"s24_stereo_ext", "-b 24 -c 2", 44100, 2},
    {"s24_stereo_plain", "-b 24 -c 2 -t wavpcm", 44100, 2},
    {"s32_stereo_ext", "-b 32 -e signed -c 2", 48000, 2, 1.0f / (1 << 23)},
    {"f32_stereo", "-b 32 -e floating-point -c 2", 44100, 2},
    {"f64_mono", "-b 64 -e floating-point -c 1", 22050, 1, 1.0f / (1 << 23)},
    {"s16_6ch_ext", "-b 16 -c 6", 44100, 6},
    {"s16_8ch_ext", "-b 16 -c 8", 96000, 8},
    {"alaw_mono", "-e a-law -c 1", 8000, 1},
    {"ulaw_stereo", "-e u-law -c 2", 44100, 2},
};

class WavSoxTest : public ::testing::TestWithParam<SoxVariant> {};

// Each variant renders a 5-second 1 kHz sine into a WAVE file with its sox options, then has sox
// convert that file to raw little-endian 32-bit floats without dither (-D), so the expected
// samples are sox's own reading of the same bytes; a zero tolerance demands bit-identical floats.
TEST_P(WavSoxTest, MatchesSoxSampleForSample) {
  const SoxVariant& v = GetParam();
  const std::string name = std::string("wav_tone_") + v.name;
  const std::string wav =
      MakeFixture(name + ".wav", "sox -n -r " + std::to_string(v.rate) + " " + v.soxOptions +
                                     " {out} synth 5 sine 1000 vol 0.9");
  const std::string raw =
      MakeFixture(name + ".f32", "sox -D '" + wav + "' -t raw -e floating-point -b 32 -L {out}");
  auto decoder = OpenWavDecoder(audiolib::OpenFileSource(wav.c_str()));
  ASSERT_NE(decoder, nullptr);
  EXPECT_EQ(decoder->format().sampleRate, v.rate);
  EXPECT_EQ(decoder->format().channels, v.channels);
  // The length comes from the header, not from reading: at 44100 Hz this is 220500 frames.
  EXPECT_EQ(decoder->lengthFrames(), int64_t(v.rate) * 5);
  std::vector<float> expected = ReadRawFloats(raw);
  std::vector<float> got = DecodeAll(*decoder, 1000);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    if (v.tolerance == 0.0f) {
      ASSERT_EQ(got[i], expected[i]) << "sample " << i;
    } else {
      ASSERT_NEAR(got[i], expected[i], v.tolerance) << "sample " << i;
    }
  }

  // Seeking lands on the exact frame; past the end it clamps to the end.
  const int64_t at = v.rate * 3 + 17;
  // For 44100 Hz this is frame 132317; the expected samples are interleaved, so the frame starts
  // at index at * channels in the sox output.
  ASSERT_TRUE(decoder->seek(at));
  std::vector<float> some(64 * v.channels);
  ASSERT_EQ(decoder->read(some.data(), 64), 64u);
  for (size_t i = 0; i < some.size(); ++i) {
    ASSERT_NEAR(some[i], expected[at * v.channels + i], v.tolerance);
  }
  // 2^40 frames is far past any file here; the seek still succeeds, and the read that follows
  // yields nothing.
  ASSERT_TRUE(decoder->seek(int64_t(1) << 40));
  EXPECT_EQ(decoder->read(some.data(), 64), 0u);
}

// The parameter's name becomes the test name, so a failure names the encoding.
INSTANTIATE_TEST_SUITE_P(Variants, WavSoxTest, ::testing::ValuesIn(kVariants),
                         [](const auto& info) { return std::string(info.param.name); });

// A hand-built file and what the decoder must make of it; frames and firstSample are checked only
// for files that open.
struct LayoutCase {
  const char* name;
  Bytes file;
  bool opens;
  int64_t frames;         // expected length when it opens
  float firstSample = 0;  // expected first decoded sample when it opens
};

// All cases share a mono 8000 Hz 16-bit PCM fmt chunk and a data chunk of 100 ramp samples (200
// bytes) unless they build their own.
std::vector<LayoutCase> LayoutCases() {
  const Bytes fmt = Chunk("fmt ", FmtBody(1, 1, 8000, 16));
  const Bytes data = Chunk("data", Ramp16(100));
  // The data chunk claims 1000 bytes but 200 follow; the case expects 100 frames, the count the
  // bytes actually present hold.
  Bytes cut = Riff({fmt, Chunk("data", Ramp16(100), 1000)});
  Bytes unknownGuid = ExtensibleFmtBody(1, 1, 8000, 16, 16);
  // Flipping a bit in the last GUID byte leaves a GUID that is neither PCM nor float.
  unknownGuid.back() ^= 1;
  Bytes floats;
  PutLE(floats, 0x3F000000, 4);  // 0.5f
  PutLE(floats, 0x7FC00000, 4);  // NaN
  Bytes s24in32;
  PutLE(s24in32, 0x40000000, 4);  // +0.5, 24 valid bits left-justified in 4 bytes
  // no_channels and zero_bits pass blockAlign 2 explicitly, since the default would compute 0 and
  // mask the field under test; rifx changes the RIFF tag to RIFX, which must be refused.
  return {
      {"plain", Riff({fmt, data}), true, 100, 0.0f},
      {"odd_chunk_before_fmt", Riff({Chunk("LIST", Bytes(7, 'x')), fmt, data}), true, 100},
      {"odd_chunk_between", Riff({fmt, Chunk("junk", Bytes(3, 1)), data}), true, 100},
      {"fmt_after_data", Riff({data, fmt}), true, 100},
      {"data_size_past_end_clamped", cut, true, 100},
      {"data_size_streaming", Riff({fmt, Chunk("data", Ramp16(100), 0xFFFFFFFF)}), true, 100},
      {"half_frame_at_end_dropped", Riff({Chunk("fmt ", FmtBody(1, 2, 8000, 16)), data}), true, 50},
      {"long_fmt_chunk",
       Riff({Chunk("fmt ",
                   [] {
                     Bytes b = FmtBody(1, 1, 8000, 16);
                     // A fmt body of 18 bytes, the 16 plain fields plus a zero extension size,
                     // must be accepted like the 16-byte form.
                     b.resize(18, 0);
                     return b;
                   }()),
             data}),
       true, 100},
      {"extensible_float",
       Riff({Chunk("fmt ", ExtensibleFmtBody(3, 1, 8000, 32, 32)), Chunk("data", floats)}), true, 2,
       0.5f},
      {"s24_in_32_container",
       Riff({Chunk("fmt ", ExtensibleFmtBody(1, 1, 8000, 32, 24)), Chunk("data", s24in32)}), true,
       1, 0.5f},
      {"no_fmt", Riff({data}), false, 0},
      {"no_data", Riff({fmt}), false, 0},
      {"short_fmt", Riff({Chunk("fmt ", Bytes(14, 1)), data}), false, 0},
      {"adpcm", Riff({Chunk("fmt ", FmtBody(2, 1, 8000, 4)), data}), false, 0},
      {"unknown_extensible_guid", Riff({Chunk("fmt ", unknownGuid), data}), false, 0},
      {"no_channels", Riff({Chunk("fmt ", FmtBody(1, 0, 8000, 16, 2)), data}), false, 0},
      {"nine_channels", Riff({Chunk("fmt ", FmtBody(1, 9, 8000, 16)), data}), false, 0},
      {"zero_rate", Riff({Chunk("fmt ", FmtBody(1, 1, 0, 16)), data}), false, 0},
      {"huge_rate", Riff({Chunk("fmt ", FmtBody(1, 1, 0x7FFFFFFF, 16)), data}), false, 0},
      {"zero_bits", Riff({Chunk("fmt ", FmtBody(1, 1, 8000, 0, 2)), data}), false, 0},
      {"48_bit_int", Riff({Chunk("fmt ", FmtBody(1, 1, 8000, 48)), data}), false, 0},
      {"rifx",
       [&] {
         Bytes b = Riff({fmt, data});
         b[3] = 'X';
         return b;
       }(),
       false, 0},
  };
}

TEST(WavLayoutTest, ChunkWalkAndFormatChecks) {
  for (const LayoutCase& c : LayoutCases()) {
    SCOPED_TRACE(c.name);
    auto decoder = OpenWavDecoder(audiolib::CopyMemorySource(c.file.data(), c.file.size()));
    // Opening is checked first; the length and sample checks below run only for files that open.
    ASSERT_EQ(decoder != nullptr, c.opens);
    if (!decoder) continue;
    EXPECT_EQ(decoder->lengthFrames(), c.frames);
    std::vector<float> all = DecodeAll(*decoder);
    // Decoded output is interleaved, so the sample count is frames times channels.
    EXPECT_EQ(int64_t(all.size()), c.frames * decoder->format().channels);
    if (!all.empty()) {
      EXPECT_EQ(all[0], c.firstSample);
    }
    // The range check also fails on NaN, so the extensible_float case passes only if the NaN in
    // its data does not come out unchanged.
    for (float f : all) EXPECT_TRUE(f >= -1.0f && f <= 1.0f) << f;
  }
}

// The 8-bit and 16-bit extremes map onto the ends of [-1, 1).
// The extensible header's speaker mask reaches the output's fold-down.
TEST(WavLayoutTest, SpeakerMaskIsPassedOn) {
  for (uint32_t mask : {0x0Fu, 0x0u}) {
    Bytes fmt = ExtensibleFmtBody(1, 4, 8000, 16, 16);
    // In the extensible fmt body the 4-byte speaker mask sits at offset 20: 16 plain bytes, the
    // 2-byte extension size, the 2-byte valid bits.
    for (int i = 0; i < 4; ++i) fmt[20 + i] = uint8_t(mask >> (8 * i));
    const Bytes file = Riff({Chunk("fmt ", fmt), Chunk("data", Ramp16(8))});
    auto decoder = OpenWavDecoder(audiolib::CopyMemorySource(file.data(), file.size()));
    ASSERT_NE(decoder, nullptr);
    // The mask must arrive unchanged, including 0, which tells the fold-down to use the default
    // layout for four channels.
    EXPECT_EQ(decoder->format().channelMask, mask);
  }
}

// Signed 16-bit samples are divided by 32768, so 0x8000 gives exactly -1 and 0x7FFF falls just
// short of 1. Unsigned 8-bit samples are centred on 128 and divided by 128, so 0 gives -1 and 255
// gives 127/128.
TEST(WavLayoutTest, IntegerFullScale) {
  Bytes s16;
  PutLE(s16, 0x8000, 2);
  PutLE(s16, 0x7FFF, 2);
  Bytes u8 = {0, 255};
  auto file16 = Riff({Chunk("fmt ", FmtBody(1, 1, 8000, 16)), Chunk("data", s16)});
  auto d16 = OpenWavDecoder(audiolib::CopyMemorySource(file16.data(), file16.size()));
  auto file8 = Riff({Chunk("fmt ", FmtBody(1, 1, 8000, 8)), Chunk("data", u8)});
  auto d8 = OpenWavDecoder(audiolib::CopyMemorySource(file8.data(), file8.size()));
  ASSERT_TRUE(d16 && d8);
  float out[2];
  ASSERT_EQ(d16->read(out, 2), 2u);
  EXPECT_EQ(out[0], -1.0f);
  EXPECT_EQ(out[1], 32767.0f / 32768.0f);
  ASSERT_EQ(d8->read(out, 2), 2u);
  EXPECT_EQ(out[0], -1.0f);
  EXPECT_EQ(out[1], 127.0f / 128.0f);
}

}  // namespace
}  // namespace audiolib_test
