// Hand-made MPEG audio streams: frames whose payload carries their own number (so a fake
// frame decoder can tell which frame it was fed), Xing/Info/LAME frames, ID3v2 tags.
#pragma once
#include <cstdint>
#include <cstring>

#include "tests/audiolib/decoder_test_support.h"

namespace audiolib_test {

// MPEG-1 layer III, 128 kbps, 44.1 kHz, joint stereo: 417 bytes, 418 when padded.
constexpr uint8_t kMp3Header[4] = {0xFF, 0xFB, 0x90, 0x44};
constexpr size_t kNumberAt = 100;  // where a frame's number is kept in its payload

inline Bytes Mp3Frame(uint32_t number, bool padded = false) {
  Bytes f(padded ? 418 : 417, 0);
  std::memcpy(f.data(), kMp3Header, 4);
  if (padded) f[2] |= 0x02;
  for (int i = 0; i < 4; ++i) f[kNumberAt + i] = uint8_t(number >> (8 * i));
  return f;
}

inline uint32_t Mp3FrameNumber(const uint8_t* frame) {
  uint32_t n = 0;
  for (int i = 0; i < 4; ++i) n |= uint32_t(frame[kNumberAt + i]) << (8 * i);
  return n;
}

// An Info frame announcing `frames` audio frames, with a LAME tag when delay >= 0.
inline Bytes InfoFrame(uint32_t frames, int delay, int padding, const char* id = "Info") {
  Bytes f(417, 0);
  std::memcpy(f.data(), kMp3Header, 4);
  std::memcpy(f.data() + 36, id, 4);
  f[43] = 1;  // flags: frame count present
  for (int i = 0; i < 4; ++i) f[44 + i] = uint8_t(frames >> (24 - 8 * i));
  if (delay >= 0) {
    std::memcpy(f.data() + 48, "LAME3.100", 9);
    f[48 + 21] = uint8_t(delay >> 4);
    f[48 + 22] = uint8_t(((delay & 15) << 4) | (padding >> 8));
    f[48 + 23] = uint8_t(padding);
  }
  return f;
}

// An ID3v2.4 tag with `body` zero bytes, and its footer when asked.
inline Bytes Id3v2Tag(uint32_t body, bool footer = false) {
  Bytes t = {'I', 'D', '3', 4, 0, uint8_t(footer ? 0x10 : 0)};
  for (int shift = 21; shift >= 0; shift -= 7) t.push_back(uint8_t((body >> shift) & 0x7F));
  t.resize(10 + body, 0);
  if (footer) {
    Bytes f(t.begin(), t.begin() + 10);
    std::memcpy(f.data(), "3DI", 3);
    t.insert(t.end(), f.begin(), f.end());
  }
  return t;
}

inline Bytes Id3v1Tag(const char* title) {
  Bytes t(128, 0);
  std::memcpy(t.data(), "TAG", 3);
  std::memcpy(t.data() + 3, title, std::strlen(title));
  return t;
}

inline void Append(Bytes& to, const Bytes& what) { to.insert(to.end(), what.begin(), what.end()); }

// `count` numbered frames, every third one padded.
inline Bytes Mp3Frames(uint32_t count, uint32_t firstNumber = 0) {
  Bytes b;
  for (uint32_t i = 0; i < count; ++i) Append(b, Mp3Frame(firstNumber + i, i % 3 == 2));
  return b;
}

}  // namespace audiolib_test
