// The order in which decoders hand out channels, and the codecs whose own order differs.
//
// Every decoder gives multichannel audio in the WAVE order (front left, front right, centre,
// LFE, back left, back right, side left, side right; for seven channels back centre before
// the sides), so that the fold-down to stereo knows each channel's position from the count.
#pragma once
#include <cstdint>

namespace audiolib {

// Where a channel plays. Speakers above the listener count as the ones below them.
enum class Speaker : uint8_t {
  kFrontLeft,
  kFrontRight,
  kCentre,
  kLfe,
  kBackLeft,
  kBackRight,
  kBackCentre,
  kSideLeft,
  kSideRight
};

// The speaker of channel `index` of a stream of `channels` channels in the WAVE order
// (1 to 8 channels; mono is the centre).
Speaker WaveSpeaker(int channels, int index);

// The speaker of channel `index` when a file names its speakers with WAVE speaker bits:
// the index-th bit set in `mask`. A mask of 0, or one that does not name exactly `channels`
// speakers, means the usual layout (WaveSpeaker).
Speaker MaskedSpeaker(int channels, uint32_t mask, int index);

// For a frame in the Vorbis order (also Opus's for up to eight channels): where each of
// its channels goes in the WAVE order. `channels` is 1 to 8.
const uint8_t* VorbisToWaveOrder(int channels);

}  // namespace audiolib
