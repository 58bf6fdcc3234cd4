// Hand-made RIFF WAVE files for the cases no encoder writes: odd chunks, lying sizes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/audiolib/decoder_test_support.h"

namespace audiolib_test {

inline void PutLE(Bytes& b, uint64_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// A chunk with `body`; `declared` overrides the size field (the body is written as given)
// and a pad byte follows an odd body.
inline Bytes Chunk(const char* id, const Bytes& body, int64_t declared = -1) {
  Bytes b(id, id + 4);
  PutLE(b, declared >= 0 ? uint64_t(declared) : body.size(), 4);
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() & 1) b.push_back(0);
  return b;
}

inline Bytes FmtBody(int tag, int channels, int rate, int bits, int blockAlign = 0) {
  if (blockAlign == 0) blockAlign = channels * ((bits + 7) / 8);
  Bytes b;
  PutLE(b, tag, 2);
  PutLE(b, channels, 2);
  PutLE(b, rate, 4);
  PutLE(b, uint64_t(rate) * blockAlign, 4);
  PutLE(b, blockAlign, 2);
  PutLE(b, bits, 2);
  return b;
}

// WAVE_FORMAT_EXTENSIBLE with the standard GUID for `subformat` (1 PCM, 3 float).
inline Bytes ExtensibleFmtBody(int subformat, int channels, int rate, int bits, int validBits,
                               int blockAlign = 0) {
  Bytes b = FmtBody(0xFFFE, channels, rate, bits, blockAlign);
  PutLE(b, 22, 2);
  PutLE(b, validBits, 2);
  PutLE(b, 0, 4);
  PutLE(b, subformat, 2);
  const uint8_t tail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
  b.insert(b.end(), tail, tail + 14);
  return b;
}

inline Bytes Riff(const std::vector<Bytes>& chunks) {
  Bytes body = {'W', 'A', 'V', 'E'};
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  return Chunk("RIFF", body);
}

// Little-endian 16-bit samples 0, 1, 2, ... (n of them).
inline Bytes Ramp16(int n) {
  Bytes b;
  for (int i = 0; i < n; ++i) PutLE(b, uint16_t(i * 256), 2);
  return b;
}

}  // namespace audiolib_test
