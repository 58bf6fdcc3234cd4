// Turning decoded audio into what the output plays: 16-bit stereo, volume applied.
#pragma once
#include <cstddef>
#include <cstdint>

namespace audiolib {

// Output format of every channel: 16-bit signed stereo at the stream's own rate, so one
// sample frame is 4 bytes and byte positions are frames × 4.
constexpr int kOutputChannels = 2;
constexpr int kBytesPerFrame = kOutputChannels * 2;

// How each channel (in the WAVE order) goes into the left and right output.
struct StereoFold {
  float left[8] = {};
  float right[8] = {};
};

// The standard fold-down by position: fronts to their side, centre and surrounds at -3 dB
// into their side (the centre and a back centre into both), LFE dropped, all scaled so a
// side cannot exceed full scale. Mono goes to both sides unchanged.
// `channelMask` names the speakers as StreamFormat does (0: the usual layout).
StereoFold StereoFoldFor(int channels, uint32_t channelMask = 0);

// Converts `frames` interleaved frames of `channels` floats (WAVE order) to 16-bit stereo,
// folded down as above, scaled by `volume` and clipped.
void ToStereo16(const float* in, int channels, size_t frames, float volume, int16_t* out,
                uint32_t channelMask = 0);

// Averages every frame's channels into one mono sample (for the spectrum).
void ToMono(const float* in, int channels, size_t frames, float* out);

}  // namespace audiolib
