/*
 * Builds a whole 16-bit stereo PCM WAVE file in memory, with the 44-byte header followed by
 * interleaved samples, and writes it in one call.
 */
#include "tests/support/wav_fixture.h"

#include <cmath>
#include <cstdint>

#include "tests/support/test_paths.h"

namespace testsupport {

// Appends the low `bytes` bytes of v, least significant first, because WAVE fields are
// little-endian.
static void Put(std::string& s, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

bool WriteToneWav(const std::string& path, double seconds, double hz) {
  const uint32_t rate = 44100, channels = 2;
  // Frames are truncated: 0.5 s gives 22050 frames, which is 88200 data bytes.
  const uint32_t frames = static_cast<uint32_t>(seconds * rate);
  const uint32_t dataBytes = frames * channels * 2;
  std::string s = "RIFF";
  Put(s, 36 + dataBytes, 4);
  s += "WAVEfmt ";
  Put(s, 16, 4);
  Put(s, 1, 2);
  Put(s, channels, 2);
  Put(s, rate, 4);
  Put(s, rate * channels * 2, 4);
  Put(s, channels * 2, 2);
  Put(s, 16, 2);
  s += "data";
  Put(s, dataBytes, 4);
  s.reserve(s.size() + dataBytes);
  const double kPi = 3.14159265358979323846;
  for (uint32_t i = 0; i < frames; ++i) {
    // At half scale the peak sample is lround(16383.5) = 16384. Both channels get the same value.
    double v = hz > 0 ? 0.5 * std::sin(2 * kPi * hz * i / rate) : 0.0;
    auto sample = static_cast<int16_t>(std::lround(v * 32767));
    for (uint32_t c = 0; c < channels; ++c) Put(s, static_cast<uint16_t>(sample), 2);
  }
  return WriteFileBytes(path, s);
}

}  // namespace testsupport
