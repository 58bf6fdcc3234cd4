// AIFF and AIFF-C decoding against sox, the 80-bit rate field, and damaged layouts.
#include "audiolib/aiff_decoder.h"

#include <gtest/gtest.h>

#include <tuple>

#include "audiolib/byte_sources.h"
#include "tests/audiolib/decoder_test_support.h"

namespace audiolib_test {
namespace {

using audiolib::OpenAiffDecoder;

// Appends the low `n` bytes of `v`, most significant first; for example, PutBE(b, 0x4000, 2)
// appends 0x40 then 0x00.
void PutBE(Bytes& b, uint64_t v, int n) {
  for (int i = n - 1; i >= 0; --i) b.push_back(uint8_t(v >> (8 * i)));
}

// 44100 as an 80-bit extended float.
const Bytes kRate44100 = {0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0};

// Builds an AIFF chunk: a four-byte id, a big-endian size, then the body. The size is the body's
// own length unless `declared` overrides it, which lets a case claim a size the file does not
// hold. An odd body gets a zero pad byte that the size leaves out. For example, ANNO "hi!"
// declares 3 and takes 12 bytes in all.
Bytes BeChunk(const char* id, const Bytes& body, int64_t declared = -1) {
  Bytes b(id, id + 4);
  PutBE(b, declared >= 0 ? uint64_t(declared) : body.size(), 4);
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() & 1) b.push_back(0);
  return b;
}

// COMM body: channels (2 bytes), frames (4), bits (2), then the 10-byte rate, 18 bytes in all.
// With `compression`, an AIFF-C id and an empty name follow. The second zero keeps the one-byte
// name at an even length, for 24 bytes in all.
Bytes Comm(int channels, uint32_t frames, int bits, const char* compression = nullptr) {
  Bytes b;
  PutBE(b, channels, 2);
  PutBE(b, frames, 4);
  PutBE(b, bits, 2);
  b.insert(b.end(), kRate44100.begin(), kRate44100.end());
  if (compression) {
    b.insert(b.end(), compression, compression + 4);
    b.push_back(0);  // empty name
    b.push_back(0);
  }
  return b;
}

// SSND body: the offset field, a zero block size, then `offset` filler bytes of 0xAA before the
// samples. A decoder that ignores the offset would read the filler as audio.
Bytes Ssnd(const Bytes& samples, uint32_t offset = 0) {
  Bytes b;
  PutBE(b, offset, 4);
  PutBE(b, 0, 4);
  b.insert(b.end(), offset, 0xAA);
  b.insert(b.end(), samples.begin(), samples.end());
  return b;
}

// Wraps the form type and the given chunks, in order, in a FORM chunk, so cases can reorder chunks
// or use a wrong form type.
Bytes Form(const char* type, const std::vector<Bytes>& chunks) {
  Bytes body(type, type + 4);
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  return BeChunk("FORM", body);
}

struct SoxVariant {
  const char* name;
  const char* soxOptions;
  int channels;
};

const SoxVariant kVariants[] = {
    {"s8_mono", "-b 8 -c 1 -t aiff", 1},        {"s16_stereo", "-b 16 -c 2 -t aiff", 2},
    {"s24_stereo", "-b 24 -c 2 -t aiff", 2},    {"s32_mono", "-b 32 -c 1 -t aiff", 1},
    {"s16_aifc_none", "-b 16 -c 2 -t aifc", 2}, {"s16_6ch", "-b 16 -c 6 -t aiff", 6},
};

class AiffSoxTest : public ::testing::TestWithParam<SoxVariant> {};

// Five seconds at 44100 Hz gives 220500 frames. Samples are compared one by one against sox's own
// float conversion of the same file.
TEST_P(AiffSoxTest, MatchesSoxSampleForSample) {
  const SoxVariant& v = GetParam();
  const std::string name = std::string("aiff_tone_") + v.name;
  const std::string aiff = MakeFixture(
      name + ".aiff", std::string("sox -n -r 44100 ") + v.soxOptions + " {out} synth 5 sine 1000");
  const std::string raw =
      MakeFixture(name + ".f32", "sox -D '" + aiff + "' -t raw -e floating-point -b 32 -L {out}");
  auto decoder = OpenAiffDecoder(audiolib::OpenFileSource(aiff.c_str()));
  ASSERT_NE(decoder, nullptr);
  EXPECT_EQ(decoder->format().sampleRate, 44100);
  EXPECT_EQ(decoder->format().channels, v.channels);
  EXPECT_EQ(decoder->lengthFrames(), 220500);
  std::vector<float> expected = ReadRawFloats(raw);
  // Blocks of 777 frames do not divide 220500, so the last read is a partial one.
  std::vector<float> got = DecodeAll(*decoder, 777);
  ASSERT_EQ(got.size(), expected.size());
  // sox rounds 32-bit samples to 24 bits on the way to floats.
  const float tolerance = std::string(v.name) == "s32_mono" ? 1.0f / (1 << 23) : 0.0f;
  for (size_t i = 0; i < got.size(); ++i) ASSERT_NEAR(got[i], expected[i], tolerance) << i;
  ASSERT_TRUE(decoder->seek(100000));
  // Room for 8 frames at up to 6 channels, the widest variant.
  float some[8 * 6];
  ASSERT_EQ(decoder->read(some, 8), 8u);
  // After seeking to frame 100000, the eight frames read must match the reference starting at
  // sample 100000 × channels.
  for (int i = 0; i < 8 * v.channels; ++i)
    ASSERT_NEAR(some[i], expected[100000 * v.channels + i], tolerance);
}

INSTANTIATE_TEST_SUITE_P(Variants, AiffSoxTest, ::testing::ValuesIn(kVariants),
                         [](const auto& info) { return std::string(info.param.name); });

// AIFF-C 'ulaw' and 'alaw' (G.711), which sox neither writes nor reads: made by ffmpeg's
// muxer from a sox tone, and decoded by ffmpeg for the reference.
TEST(AiffEncodingsTest, G711MatchesFfmpeg) {
  const std::string base = MakeFixture(
      "aiff_g711_base.wav", "sox -n -r 8000 -b 16 -c 2 {out} synth 2 sine 1000 sine 440 vol 0.9");
  for (const char* codec : {"pcm_mulaw", "pcm_alaw"}) {
    SCOPED_TRACE(codec);
    const std::string name = std::string("aiff_") + codec;
    const std::string aifc = MakeFixture(
        name + ".aifc", "ffmpeg -v error -y -i '" + base + "' -c:a " + codec + " -f aiff {out}");
    const std::string raw =
        MakeFixture(name + ".f32", "ffmpeg -v error -y -i '" + aifc + "' -f f32le {out}");
    auto decoder = OpenAiffDecoder(audiolib::OpenFileSource(aifc.c_str()));
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->format().channels, 2);
    // Two seconds at 8000 Hz gives 16000 frames. G.711 is compared for exact equality with
    // ffmpeg's decode, with no tolerance.
    EXPECT_EQ(decoder->lengthFrames(), 16000);
    EXPECT_EQ(DecodeAll(*decoder, 333), ReadRawFloats(raw));
  }
}

// AIFF-C little-endian and float encodings, which sox does not write: made from the same
// tone as the big-endian file, so all four must decode to the same samples.
TEST(AiffEncodingsTest, SowtAndFloatMatchBigEndian) {
  const std::string base = MakeFixture(
      "aiff_enc_base.aiff", "sox -n -r 44100 -b 16 -c 2 -t aiff {out} synth 0.5 sine 1000");
  const std::string le = MakeFixture("aiff_enc_base.s16le", "sox '" + base + "' -t raw -L {out}");
  const std::string fl = MakeFixture("aiff_enc_base.f32be",
                                     "sox '" + base + "' -t raw -e floating-point -b 32 -B {out}");
  const std::string fl64 = MakeFixture(
      "aiff_enc_base.f64be", "sox '" + base + "' -t raw -e floating-point -b 64 -B {out}");
  const Bytes leBytes = ReadFileBytes(le), flBytes = ReadFileBytes(fl);
  const Bytes fl64Bytes = ReadFileBytes(fl64);
  // The raw little-endian file is 16-bit stereo, 4 bytes a frame. So 0.5 s at 44100 Hz must give
  // 22050 frames, and every rewrapped file declares that count.
  const uint32_t frames = uint32_t(leBytes.size() / 4);
  ASSERT_EQ(frames, 22050u);
  auto reference = OpenAiffDecoder(audiolib::OpenFileSource(base.c_str()));
  ASSERT_NE(reference, nullptr);
  const std::vector<float> expected = DecodeAll(*reference);
  for (auto [comp, samples, bits] :
       {std::tuple{"sowt", leBytes, 16}, std::tuple{"fl32", flBytes, 32},
        std::tuple{"fl64", fl64Bytes, 64}}) {
    SCOPED_TRACE(comp);
    // Each raw sample set is wrapped in an AIFC file whose COMM names its encoding and bit depth.
    // The result must decode exactly like the big-endian reference.
    Bytes file = Form(
        "AIFC", {BeChunk("COMM", Comm(2, frames, bits, comp)), BeChunk("SSND", Ssnd(samples))});
    auto d = OpenAiffDecoder(audiolib::CopyMemorySource(file.data(), file.size()));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(DecodeAll(*d), expected);
  }
}

TEST(AiffLayoutTest, ExtendedRates) {
  struct Case {
    Bytes bytes;
    double rate;
  };
  // Each case pairs ten bytes with the value LoadExtended80 must return, compared exactly,
  // including a zero field.
  for (const Case& c :
       {Case{kRate44100, 44100.0}, Case{{0x40, 0x0E, 0xBB, 0x80, 0, 0, 0, 0, 0, 0}, 48000.0},
        Case{{0x40, 0x0B, 0xFA, 0, 0, 0, 0, 0, 0, 0}, 8000.0},
        Case{{0x40, 0x0D, 0xAC, 0x44, 0, 0, 0, 0, 0, 0}, 22050.0},
        Case{{0x3F, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0}, 1.0},
        Case{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0.0},
        Case{{0x7F, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 1}, -1.0}}) {
    EXPECT_EQ(audiolib::LoadExtended80(c.bytes.data()), c.rate);
  }
}

TEST(AiffLayoutTest, ChunkWalkAndFormatChecks) {
  Bytes samples;
  // Each sample is 0x4000 over a 16-bit full scale of 32768, so every opened case must decode to
  // nothing but 0.5.
  for (int i = 0; i < 10; ++i) PutBE(samples, 0x4000, 2);  // +0.5
  const Bytes comm = BeChunk("COMM", Comm(1, 10, 16));
  const Bytes ssnd = BeChunk("SSND", Ssnd(samples));
  Bytes badRate = Comm(1, 10, 16);
  // Bytes 8 and 9 of the COMM body start the rate field, after channels, frames and bits.
  // Overwriting them gives the infinite_rate case.
  badRate[8] = 0x7F;
  badRate[9] = 0xFF;
  struct Case {
    const char* name;
    Bytes file;
    int64_t frames;  // -1: must not open
  };
  // The opened length is the smaller of COMM's frame count and the frames SSND really holds.
  // comm_shorter_than_data gives 4, while data_cut_short and ssnd_size_past_end give 10. SSND may
  // come before COMM, with an odd-sized chunk between them. An AIFC COMM without a compression
  // field, one shorter than 18 bytes, or a compressed encoding must not open.
  const Case cases[] = {
      {"plain", Form("AIFF", {comm, ssnd}), 10},
      {"ssnd_first_with_odd_chunk", Form("AIFF", {ssnd, BeChunk("ANNO", {'h', 'i', '!'}), comm}),
       10},
      {"ssnd_offset", Form("AIFF", {comm, BeChunk("SSND", Ssnd(samples, 6))}), 10},
      {"comm_shorter_than_data", Form("AIFF", {BeChunk("COMM", Comm(1, 4, 16)), ssnd}), 4},
      {"data_cut_short", Form("AIFF", {BeChunk("COMM", Comm(1, 1000, 16)), ssnd}), 10},
      {"ssnd_size_past_end", Form("AIFF", {comm, BeChunk("SSND", Ssnd(samples), 0x7FFFFFF0)}), 10},
      {"aifc_none", Form("AIFC", {BeChunk("COMM", Comm(1, 10, 16, "NONE")), ssnd}), 10},
      {"no_comm", Form("AIFF", {ssnd}), -1},
      {"no_ssnd", Form("AIFF", {comm}), -1},
      {"short_comm", Form("AIFF", {BeChunk("COMM", Bytes(12, 1)), ssnd}), -1},
      {"aifc_compressed", Form("AIFC", {BeChunk("COMM", Comm(1, 10, 16, "ima4")), ssnd}), -1},
      {"aifc_comm_without_compression", Form("AIFC", {comm, ssnd}), -1},
      {"infinite_rate", Form("AIFF", {BeChunk("COMM", badRate), ssnd}), -1},
      {"zero_channels", Form("AIFF", {BeChunk("COMM", Comm(0, 10, 16)), ssnd}), -1},
      {"40_bits", Form("AIFF", {BeChunk("COMM", Comm(1, 10, 40)), ssnd}), -1},
      {"not_aiff", Form("8SVX", {comm, ssnd}), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = OpenAiffDecoder(audiolib::CopyMemorySource(c.file.data(), c.file.size()));
    // A case opens exactly when its frame count is not -1.
    ASSERT_EQ(d != nullptr, c.frames >= 0);
    if (!d) continue;
    EXPECT_EQ(d->lengthFrames(), c.frames);
    std::vector<float> all = DecodeAll(*d);
    ASSERT_EQ(int64_t(all.size()), c.frames);
    for (float f : all) ASSERT_EQ(f, 0.5f);
  }
}

}  // namespace
}  // namespace audiolib_test
