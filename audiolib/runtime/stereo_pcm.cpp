/*
 * Turns decoded float frames into the 16-bit stereo the output plays. StereoFoldFor gives each
 * input channel a left and a right gain from the speaker it feeds. ToStereo16 mixes every frame
 * with those gains, or copies stereo straight through, applies the volume, and passes each result
 * through ToSample to round and clip it. ToMono averages the channels for the spectrum.
 */
#include "audiolib/runtime/stereo_pcm.h"

#include <algorithm>
#include <cmath>

#include "audiolib/channel_order.h"

namespace audiolib {

// Scales by 32768 so that -1.0 reaches -32768 exactly; +1.0 would give 32768, one past the top, so
// the top end stops at 32767. For example, 0.5 becomes 16384.
static int16_t ToSample(float v) {
  // NaN from a damaged stream becomes silence rather than undefined behaviour.
  if (!(v == v)) return 0;
  float scaled = v * 32768.0f;
  if (scaled >= 32767.0f) return 32767;
  if (scaled <= -32768.0f) return -32768;
  return static_cast<int16_t>(std::lrint(scaled));
}

StereoFold StereoFoldFor(int channels, uint32_t channelMask) {
  StereoFold fold;
  if (channels == 1) {
    fold.left[0] = fold.right[0] = 1.0f;
    return fold;
  }
  constexpr float kMinus3dB = 0.70710678f;
  float leftSum = 0, rightSum = 0;
  // StereoFold holds only eight gains per side, so channels past the eighth get none here.
  for (int c = 0; c < channels && c < 8; ++c) {
    float l = 0, r = 0;
    switch (MaskedSpeaker(channels, channelMask, c)) {
      case Speaker::kFrontLeft:
        l = 1.0f;
        break;
      case Speaker::kFrontRight:
        r = 1.0f;
        break;
      case Speaker::kCentre:
      case Speaker::kBackCentre:
        l = r = kMinus3dB;
        break;
      case Speaker::kBackLeft:
      case Speaker::kSideLeft:
        l = kMinus3dB;
        break;
      case Speaker::kBackRight:
      case Speaker::kSideRight:
        r = kMinus3dB;
        break;
      case Speaker::kLfe:
        break;
    }
    fold.left[c] = l;
    fold.right[c] = r;
    leftSum += l;
    rightSum += r;
  }
  // Scaled so that no side can exceed full scale: the fold-down never clips.
  const float scale = 1.0f / std::max({leftSum, rightSum, 1.0f});
  // For 5.1 the left gains sum to 1 + 0.707 + 0.707 = 2.414, so the scale is about 0.414 and the
  // front left ends near 0.414. The 1.0 in the max keeps a sum below 1 from being boosted.
  for (int c = 0; c < 8; ++c) {
    fold.left[c] *= scale;
    fold.right[c] *= scale;
  }
  return fold;
}

void ToStereo16(const float* in, int channels, size_t frames, float volume, int16_t* out,
                uint32_t channelMask) {
  // Stereo needs no fold, so the mask is not consulted and each sample keeps its side.
  if (channels == 2) {
    for (size_t i = 0; i < 2 * frames; ++i) out[i] = ToSample(in[i] * volume);
    return;
  }
  const StereoFold fold = StereoFoldFor(channels, channelMask);
  for (size_t f = 0; f < frames; ++f) {
    const float* frame = in + f * channels;
    float left = 0, right = 0;
    for (int c = 0; c < channels; ++c) {
      left += fold.left[c] * frame[c];
      right += fold.right[c] * frame[c];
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
    // v == v fails only for NaN, which becomes silence as in ToSample.
    out[f] = v == v ? v : 0.0f;
  }
}

}  // namespace audiolib
