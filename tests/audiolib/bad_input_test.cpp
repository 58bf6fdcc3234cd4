// Whatever bytes arrive, opening either fails cleanly or gives a decoder that reads to an
// end: no crash, no endless read, no allocation beyond the input's size.
#include <gtest/gtest.h>

#include <random>

#include "audiolib/builtin_decoders.h"
#include "audiolib/byte_sources.h"
#include "audiolib/mpeg_decoder.h"
#include "tests/audiolib/decoder_test_support.h"

namespace audiolib_test {
namespace {

// Installs a frame decoder that yields silence for every MPEG stream, so MP3 input reaches the
// rest of the decoding path. TearDown resets the factory to nullptr so later suites do not inherit
// it.
class BadInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    audiolib::SetMpegFrameDecoderFactory([](const audiolib::MpegStreamInfo& info) {
      return std::make_unique<SilentFrameDecoder>(info);
    });
  }
  void TearDown() override { audiolib::SetMpegFrameDecoderFactory(nullptr); }
};

// Opens through the registry; when it opens, reads through, seeks and reads again.
void OpenAndDrain(const Bytes& bytes) {
  auto d = audiolib::OpenBuiltinDecoder(audiolib::CopyMemorySource(bytes.data(), bytes.size()));
  if (!d) return;
  const audiolib::StreamFormat f = d->format();
  // Any decoder that opens must report 1 to 8 channels and a positive sample rate.
  ASSERT_GE(f.channels, 1);
  ASSERT_LE(f.channels, 8);
  ASSERT_GT(f.sampleRate, 0);
  // No format here spends fewer than 1/8 byte on a frame... except silence; a generous cap.
  const size_t cap = bytes.size() * 64 + 1'000'000;
  std::vector<float> all = DecodeAll(*d, 4096, cap);
  if (d->lengthFrames() >= 0) {
    // When the length is known, the frames actually decoded may not exceed it.
    EXPECT_LE(all.size() / f.channels, size_t(d->lengthFrames()));
  }
  // Seeking to the middle and draining again checks that a damaged stream also survives a seek
  // after reaching its end.
  d->seek(d->lengthFrames() / 2);
  DecodeAll(*d, 4096, cap);
}

// Small real files of every built-in format.
std::vector<std::pair<std::string, Bytes>> Samples() {
  std::vector<std::pair<std::string, Bytes>> files;
  for (auto [name, command] : {
           std::pair{"bad_base.wav", "sox -n -r 8000 -b 16 -c 2 {out} synth 0.3 sine 440"},
           std::pair{"bad_base.aiff", "sox -n -r 8000 -b 16 -c 2 -t aiff {out} synth 0.3 sine 440"},
           std::pair{"bad_base.mp3",
                     "sox -n -r 8000 -c 1 -t wav - synth 0.3 sine 440 | "
                     "lame --quiet -b 32 --add-id3v2 --tt T - {out}"},
           std::pair{
               "bad_base.ogg",
               "sox -n -r 8000 -c 1 -b 16 -t wav - synth 0.3 sine 440 | oggenc -Q -o {out} -"},
           std::pair{"bad_base.opus",
                     "sox -n -r 48000 -c 2 -b 16 -t wav - synth 0.3 sine 440 | "
                     "opusenc --quiet - {out}"},
       }) {
    // Fixtures are made on the first run and reused afterwards. A file of 1000 bytes or less
    // counts as a failed fixture.
    files.emplace_back(name, ReadFileBytes(MakeFixture(name, command)));
    EXPECT_GT(files.back().second.size(), 1000u) << name;
  }
  return files;
}

TEST_F(BadInputTest, EmptyAndTinyInputsDoNotOpen) {
  // All-zero inputs of these sizes, and a null source, must be refused rather than opened.
  for (size_t n : {0, 1, 3, 4, 11, 12}) {
    Bytes zeros(n, 0);
    EXPECT_EQ(audiolib::OpenBuiltinDecoder(audiolib::CopyMemorySource(zeros.data(), n)), nullptr);
  }
  EXPECT_EQ(audiolib::OpenBuiltinDecoder(nullptr), nullptr);
}

TEST_F(BadInputTest, TruncatedFiles) {
  for (const auto& [name, bytes] : Samples()) {
    SCOPED_TRACE(name);
    for (size_t n : {size_t(4), size_t(12), size_t(20), size_t(36), size_t(44), size_t(45),
                     size_t(60), size_t(200), bytes.size() / 2, bytes.size() - 1}) {
      SCOPED_TRACE(n);
      // Each cut is a prefix of the real file, clamped to its size. The last two cuts keep half of
      // it and all but one byte.
      OpenAndDrain(Bytes(bytes.begin(), bytes.begin() + std::min(n, bytes.size())));
    }
  }
}

TEST_F(BadInputTest, DamagedHeaders) {
  std::mt19937 rng(1234);
  for (const auto& [name, bytes] : Samples()) {
    SCOPED_TRACE(name);
    // Files shorter than 64 bytes are skipped because damage positions are taken modulo 64.
    if (bytes.size() < 64) continue;  // its fixture failed, already reported
    for (int round = 0; round < 300; ++round) {
      Bytes damaged = bytes;
      // A few random bytes within the first 64 set to random or extreme values.
      for (int k = 0; k < 1 + round % 4; ++k) {
        uint8_t value = round % 3 == 0 ? 0xFF : round % 3 == 1 ? 0x00 : uint8_t(rng());
        damaged[rng() % 64] = value;
      }
      OpenAndDrain(damaged);
    }
  }
}

TEST_F(BadInputTest, RandomBytes) {
  std::mt19937 rng(42);
  // Four sizes times 20 rounds gives 80 random inputs, from a fixed seed.
  for (size_t size : {16, 100, 4096, 100000}) {
    for (int round = 0; round < 20; ++round) {
      Bytes bytes(size);
      for (uint8_t& b : bytes) b = uint8_t(rng());
      OpenAndDrain(bytes);
    }
  }
}

// Headers that claim far more than the file holds.
TEST_F(BadInputTest, HugeClaimsStayBoundedByTheFile) {
  // The WAV header declares sizes far past its bytes. Its frame count of 10 must come from the
  // zero padding appended after it.
  Bytes wav = {'R', 'I', 'F', 'F', 0xFF, 0xFF, 0xFF, 0xFF, 'W', 'A',  'V',  'E',  'f',  'm', 't',
               ' ', 16,  0,   0,   0,    1,    0,    8,    0,   0x44, 0xAC, 0,    0,    0,   0,
               0,   0,   16,  0,   16,   0,    'd',  'a',  't', 'a',  0xFF, 0xFF, 0xFF, 0xFF};
  wav.resize(wav.size() + 160, 0);
  auto d = audiolib::OpenBuiltinDecoder(audiolib::CopyMemorySource(wav.data(), wav.size()));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->lengthFrames(), 10);
  // The AIFF header also declares sizes far past its bytes. It too must open with the 10 frames
  // its padding really holds.
  Bytes aiff = {'F',  'O',  'R',  'M',  0x7F, 0xFF, 0xFF, 0xFF, 'A',  'I',  'F',  'F',  'C', 'O',
                'M',  'M',  0,    0,    0,    18,   0,    1,    0xFF, 0xFF, 0xFF, 0xFF, 0,   16,
                0x40, 0x0E, 0xAC, 0x44, 0,    0,    0,    0,    0,    0,    'S',  'S',  'N', 'D',
                0x7F, 0xFF, 0xFF, 0xFF, 0,    0,    0,    0,    0,    0,    0,    0};
  aiff.resize(aiff.size() + 20, 0);
  d = audiolib::OpenBuiltinDecoder(audiolib::CopyMemorySource(aiff.data(), aiff.size()));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->lengthFrames(), 10);
}

}  // namespace
}  // namespace audiolib_test
