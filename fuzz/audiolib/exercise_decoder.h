// What every decoder fuzz target does with a source its opener accepted: read it through,
// seek around, read again, checking the contract's promises on the way.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "audiolib/decoder.h"

inline void ExerciseDecoder(audiolib::Decoder& d, const uint8_t* data, size_t size) {
  const audiolib::StreamFormat f = d.format();
  if (f.channels < 1 || f.channels > 8 || f.sampleRate <= 0) std::abort();
  std::vector<float> buf(size_t(1024) * f.channels);
  auto readSome = [&](int blocks) {
    for (int i = 0; i < blocks; ++i) {
      size_t got = d.read(buf.data(), 1024);
      if (got > 1024) std::abort();
      for (size_t k = 0; k < got * f.channels; ++k)
        if (!(buf[k] >= -1.0f && buf[k] <= 1.0f)) std::abort();
      if (got == 0) return;
    }
  };
  readSome(256);
  const int64_t length = d.lengthFrames();
  // Whatever a header claims, a length is unknown or within what any count of the stream's
  // bytes can hold.
  if (length < -1 || length > audiolib::kMaxLengthFrames) std::abort();
  // Positions from the input's own bytes, plus the ends.
  int64_t targets[4] = {0, length, length / 2, size ? int64_t(data[size / 2]) * 997 : 7};
  for (int64_t t : targets) {
    d.seek(t);
    readSome(4);
  }
  d.seek(-5);
  readSome(1);
  (void)d.id3v1();
}
