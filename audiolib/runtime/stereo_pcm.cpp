#include "audiolib/runtime/stereo_pcm.h"

#include <cmath>

namespace audiolib {

static int16_t ToSample(float v) {
  // NaN from a damaged stream becomes silence rather than undefined behaviour.
  if (!(v == v)) return 0;
  float scaled = v * 32768.0f;
  if (scaled >= 32767.0f) return 32767;
  if (scaled <= -32768.0f) return -32768;
  return static_cast<int16_t>(std::lrint(scaled));
}

void ToStereo16(const float* in, int channels, size_t frames, float volume, int16_t* out) {
  for (size_t f = 0; f < frames; ++f) {
    const float* frame = in + f * channels;
    float left, right;
    if (channels == 1) {
      left = right = frame[0];
    } else if (channels == 2) {
      left = frame[0];
      right = frame[1];
    } else {
      float sums[2] = {0, 0};
      int counts[2] = {0, 0};
      for (int c = 0; c < channels; ++c) {
        sums[c & 1] += frame[c];
        ++counts[c & 1];
      }
      left = sums[0] / counts[0];
      right = sums[1] / counts[1];
    }
    out[2 * f] = ToSample(left * volume);
    out[2 * f + 1] = ToSample(right * volume);
  }
}

void ToMono(const float* in, int channels, size_t frames, float* out) {
  for (size_t f = 0; f < frames; ++f) {
    float sum = 0;
    for (int c = 0; c < channels; ++c) sum += in[f * channels + c];
    float v = sum / channels;
    out[f] = v == v ? v : 0.0f;
  }
}

}  // namespace audiolib
