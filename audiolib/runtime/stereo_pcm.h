// Turning decoded audio into what the output plays: 16-bit stereo, volume applied.
#pragma once
#include <cstddef>
#include <cstdint>

namespace audiolib {

// Output format of every channel: 16-bit signed stereo at the stream's own rate, so one
// sample frame is 4 bytes and byte positions are frames × 4.
constexpr int kOutputChannels = 2;
constexpr int kBytesPerFrame = kOutputChannels * 2;

// Converts `frames` interleaved frames of `channels` floats to 16-bit stereo, scaled by
// `volume` and clipped. Mono goes to both sides; with more than two channels the even
// ones are averaged into the left and the odd ones into the right.
void ToStereo16(const float* in, int channels, size_t frames, float volume, int16_t* out);

// Averages every frame's channels into one mono sample (for the spectrum).
void ToMono(const float* in, int channels, size_t frames, float* out);

}  // namespace audiolib
