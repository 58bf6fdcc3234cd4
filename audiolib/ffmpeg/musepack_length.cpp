#include "audiolib/ffmpeg/musepack_length.h"

#include <algorithm>
#include <cstring>

#include "audiolib/byte_sources.h"

namespace audiolib::ffmpeg {
namespace {

constexpr int64_t kSv7FrameSamples = 1152;
// How far into a file the SV8 stream header may lie (after a replay-gain or encoder packet).
constexpr int kMaxSv8Packets = 16;

// An SV8 variable-length number: 7 bits a byte, most significant first. False past `end`
// or beyond 63 bits.
bool ReadVarint(const uint8_t* p, size_t end, size_t* at, int64_t* value) {
  uint64_t v = 0;
  for (int i = 0; i < 9; ++i) {
    if (*at >= end) return false;
    uint8_t b = p[(*at)++];
    v = (v << 7) | (b & 0x7f);
    if ((b & 0x80) == 0) {
      if (v > uint64_t(INT64_MAX)) return false;
      *value = int64_t(v);
      return true;
    }
  }
  return false;
}

MusepackLength ReadSv7(const uint8_t* h) {
  MusepackLength r;
  uint32_t frames =
      uint32_t(h[4]) | uint32_t(h[5]) << 8 | uint32_t(h[6]) << 16 | uint32_t(h[7]) << 24;
  uint32_t gapless =
      uint32_t(h[20]) | uint32_t(h[21]) << 8 | uint32_t(h[22]) << 16 | uint32_t(h[23]) << 24;
  // A count no real file reaches (the header is damaged): the length is unknown.
  if (frames == 0 || int64_t(frames) * kSv7FrameSamples > kMaxLengthFrames) return r;
  // The frames decode to this much once the filter bank's delay is dropped: the decoder
  // has nothing after the last frame to finish the samples still inside the filter.
  const int64_t decoded = int64_t(frames) * kSv7FrameSamples - kMusepackDecoderDelay;
  r.samples = decoded;
  // True gapless: the last frame holds only this many samples, which may end before the
  // decoded ones do (an encoder that never wrote it leaves all of them).
  uint32_t last = (gapless >> 20) & 0x7ff;
  if ((gapless & 0x80000000u) != 0 && last > 0 && last <= kSv7FrameSamples) {
    r.samples = std::min(decoded, int64_t(frames - 1) * kSv7FrameSamples + last);
  }
  return r;
}

MusepackLength ReadSv8(ByteSource& source, int64_t start) {
  MusepackLength r;
  const int64_t end = source.size();
  int64_t offset = start + 4;
  for (int i = 0; i < kMaxSv8Packets; ++i) {
    uint8_t p[32] = {};
    size_t got = source.readAt(offset, p, sizeof p);
    if (got < 3) return r;
    size_t at = 2;
    int64_t size = 0;
    // A packet runs to its size, which must lie in the file: a larger one (up to 2^63 in
    // the field) is damage, and FFmpeg's demuxer then reads on in place, not after it.
    if (!ReadVarint(p, got, &at, &size) || size < int64_t(at) || size > end - offset) return r;
    if (p[0] == 'S' && p[1] == 'H') {
      at += 5;  // CRC and stream version
      int64_t samples = 0, silence = 0;
      if (!ReadVarint(p, got, &at, &samples) || !ReadVarint(p, got, &at, &silence) ||
          samples > kMaxLengthFrames || silence > samples) {
        return r;
      }
      r.samples = samples - silence;
      r.leadingSilence = silence;
      return r;
    }
    if (p[0] == 'A' && p[1] == 'P') return r;  // audio already: no stream header
    offset += size;
  }
  return r;
}

}  // namespace

MusepackLength ReadMusepackLength(ByteSource& source) {
  uint8_t h[24];
  if (!ReadExact(source, 0, h, sizeof h)) return {};
  int64_t start = 0;
  // An ID3v2 tag some taggers put in front: its size is four 7-bit bytes.
  if (std::memcmp(h, "ID3", 3) == 0) {
    start = 10 + (int64_t(h[6] & 0x7f) << 21 | int64_t(h[7] & 0x7f) << 14 |
                  int64_t(h[8] & 0x7f) << 7 | int64_t(h[9] & 0x7f));
    if ((h[5] & 0x10) != 0) start += 10;  // a footer follows the tag
    if (!ReadExact(source, start, h, sizeof h)) return {};
  }
  if (std::memcmp(h, "MPCK", 4) == 0) return ReadSv8(source, start);
  if (std::memcmp(h, "MP+", 3) == 0 && (h[3] & 0x0f) == 7) return ReadSv7(h);
  return {};
}

}  // namespace audiolib::ffmpeg
