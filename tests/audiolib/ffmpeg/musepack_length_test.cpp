// The Musepack header's sizes and lengths come from the file: sizes that run past it and
// lengths no real file has leave the length unknown (then estimated by FFmpeg's demuxer),
// never an overflowed offset or a length whose byte count wraps.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "audiolib/byte_sources.h"
#include "audiolib/ffmpeg/ffmpeg_stream.h"
#include "audiolib/ffmpeg/musepack_length.h"
#include "tests/audiolib/decoder_test_support.h"
#include "tests/support/test_paths.h"

namespace {

using audiolib::kMaxLengthFrames;
using audiolib::ffmpeg::MusepackLength;
using Bytes = std::vector<uint8_t>;

constexpr int64_t kTwoTo62 = int64_t(1) << 62;

// An SV8 number: 7 bits a byte, most significant first, at least `minBytes` bytes.
Bytes Varint(uint64_t v, int minBytes = 1) {
  Bytes out;
  do {
    out.insert(out.begin(), uint8_t(v & 0x7f));
    v >>= 7;
  } while (v != 0 || int(out.size()) < minBytes);
  for (size_t i = 0; i + 1 < out.size(); ++i) out[i] |= 0x80;
  return out;
}

// A packet: its key, its whole size (key and size field included), the payload.
Bytes Packet(const char* key, const Bytes& payload) {
  Bytes size = Varint(2 + 1 + payload.size());
  if (size.size() > 1) size = Varint(2 + 2 + payload.size());
  Bytes out = {uint8_t(key[0]), uint8_t(key[1])};
  out.insert(out.end(), size.begin(), size.end());
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

Bytes StreamHeader(uint64_t samples, uint64_t silence) {
  Bytes p = {0, 0, 0, 0, 8};  // CRC, stream version
  for (uint64_t v : {samples, silence}) {
    Bytes n = Varint(v);
    p.insert(p.end(), n.begin(), n.end());
  }
  p.insert(p.end(), {0x20, 0x10});  // 44.1 kHz, two channels
  return p;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

const Bytes kMpck = {'M', 'P', 'C', 'K'};
const Bytes kAudio = Packet("AP", Bytes(64, 0x55));

// A packet whose size field is nine bytes: 2^63 - 1, past any file.
Bytes NineByteSizePacket() {
  Bytes out = {'X', 'X'};
  Bytes size = Varint(uint64_t(INT64_MAX), 9);
  out.insert(out.end(), size.begin(), size.end());
  return out;
}

// An SV7 header; `last` > 0 marks it true gapless with that many samples in the last frame.
Bytes Sv7(uint32_t frames, uint32_t last = 0) {
  Bytes h(64, 0);
  h[0] = 'M', h[1] = 'P', h[2] = '+', h[3] = 0x07;
  const uint32_t gapless = last > 0 ? 0x80000000u | last << 20 : 0;
  for (int i = 0; i < 4; ++i) {
    h[size_t(4 + i)] = uint8_t(frames >> (8 * i));
    h[size_t(20 + i)] = uint8_t(gapless >> (8 * i));
  }
  return h;
}

MusepackLength Read(const Bytes& file) {
  auto source = audiolib::CopyMemorySource(file.data(), file.size());
  return audiolib::ffmpeg::ReadMusepackLength(*source);
}

TEST(MusepackLength, HeaderValuesAreBoundedByTheFileAndASaneLength) {
  struct Case {
    const char* what;
    Bytes file;
    int64_t samples;
    int64_t silence;
  } cases[] = {
      {"plain stream header", Cat({kMpck, Packet("SH", StreamHeader(1000, 100)), kAudio}), 900,
       100},
      {"after a replay-gain packet",
       Cat({kMpck, Packet("RG", Bytes(7, 1)), Packet("SH", StreamHeader(5000, 0)), kAudio}), 5000,
       0},
      {"a nine-byte size before the header",
       Cat({kMpck, NineByteSizePacket(), Packet("SH", StreamHeader(1000, 0)), kAudio}), -1, 0},
      {"a packet running past the end",
       Cat({kMpck, {'R', 'G', 0x87, 0x68}, Packet("SH", StreamHeader(1000, 0)), kAudio}), -1, 0},
      {"the longest length", Cat({kMpck, Packet("SH", StreamHeader(kMaxLengthFrames, 0)), kAudio}),
       kMaxLengthFrames, 0},
      {"2^62 samples", Cat({kMpck, Packet("SH", StreamHeader(kTwoTo62, 0)), kAudio}), -1, 0},
      {"2^63 - 6 samples of silence",
       Cat({kMpck, Packet("SH", StreamHeader(INT64_MAX, INT64_MAX - 5)), kAudio}), -1, 0},
      // The frames' samples, less the filter bank's delay the decoder drops at the start.
      {"SV7, ten frames", Sv7(10), 11520 - 481, 0},
      {"SV7, true gapless, 324 in the last frame", Sv7(10, 324), 9 * 1152 + 324, 0},
      {"SV7, true gapless, 671 in the last frame", Sv7(10, 671), 11520 - 481, 0},
      // More than the frames decode to: the decoder ends where they do.
      {"SV7, true gapless, 1000 in the last frame", Sv7(10, 1000), 11520 - 481, 0},
      {"SV7, one frame", Sv7(1), 1152 - 481, 0},
      {"SV7, 2^32 - 1 frames", Sv7(UINT32_MAX), -1, 0},
  };
  for (const Case& c : cases) {
    MusepackLength m = Read(c.file);
    EXPECT_EQ(m.samples, c.samples) << c.what;
    EXPECT_EQ(m.leadingSilence, c.silence) << c.what;
  }
}

// The real stream with its header made hostile plays as the stream it is, its length
// known at the latest once read to its end.
TEST(MusepackLength, AHostileHeaderInARealStreamLeavesItsLengthCounted) {
  Bytes real =
      audiolib_test::ReadFileBytes(testsupport::BinaryDir() + "/fixtures/format_addons/tone.mpc");
  ASSERT_GT(real.size(), 64u);
  ASSERT_TRUE(std::equal(kMpck.begin(), kMpck.end(), real.begin()));
  // mpcenc writes the stream header first: key, one size byte, then its payload.
  ASSERT_EQ(real[4], 'S');
  ASSERT_EQ(real[5], 'H');
  const size_t shSize = real[6];
  ASSERT_LT(shSize, 0x80u);
  const Bytes rest(real.begin() + 4 + long(shSize), real.end());
  Bytes payload(real.begin() + 7, real.begin() + 4 + long(shSize));
  // Payload: CRC (4), version (1), samples, silence, then the rate and channels.
  size_t at = 5;
  for (int field = 0; field < 2; ++field) {
    while (payload[at] & 0x80) ++at;
    ++at;
  }
  const Bytes tail(payload.begin() + long(at), payload.end());
  Bytes hugeHeader = {payload.begin(), payload.begin() + 5};
  for (uint64_t v : {uint64_t(kTwoTo62), uint64_t(0)}) {
    Bytes n = Varint(v);
    hugeHeader.insert(hugeHeader.end(), n.begin(), n.end());
  }
  hugeHeader.insert(hugeHeader.end(), tail.begin(), tail.end());

  struct Case {
    const char* what;
    Bytes file;
  } cases[] = {
      {"a nine-byte size before the header",
       Cat({kMpck, NineByteSizePacket(), Bytes(real.begin() + 4, real.end())})},
      {"2^62 samples", Cat({kMpck, Packet("SH", hugeHeader), rest})},
  };
  for (const Case& c : cases) {
    auto d = audiolib::ffmpeg::OpenFfmpegDecoder(
        audiolib::CopyMemorySource(c.file.data(), c.file.size()),
        *audiolib::ffmpeg::FindFamily("mpc"));
    ASSERT_TRUE(d) << c.what;
    // Unknown, or FFmpeg's estimate in whole frames: never the header's claim.
    EXPECT_GE(d->lengthFrames(), -1) << c.what;
    EXPECT_LE(d->lengthFrames(), 220500 + 1152) << c.what;
    const int64_t frames = int64_t(audiolib_test::DecodeAll(*d).size()) / 2;
    EXPECT_NEAR(double(frames), 220500.0, 1152.0) << c.what;
    EXPECT_EQ(d->lengthFrames(), frames) << c.what << ": known once read to the end";
  }
}

}  // namespace
