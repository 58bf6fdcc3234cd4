// The true length of a Musepack stream, read from its own header, and the decoder delay
// FFmpeg's Musepack decoders leave at its start.
//
// FFmpeg's demuxers report Musepack lengths in whole frames and its decoders keep the
// synthesis filter's delay, so their output starts late and ends long. The reference decoder
// drops both; so do we, using what the stream header records.
#pragma once
#include <cstdint>

#include "audiolib/decoder.h"

namespace audiolib::ffmpeg {

// Samples of delay at the start of every Musepack decoder's output.
constexpr int64_t kMusepackDecoderDelay = 481;

struct MusepackLength {
  int64_t samples = -1;        // sample frames the stream holds, -1 when unknown
  int64_t leadingSilence = 0;  // encoder padding before them (SV8)
};

// Reads an SV7 ("MP+") or SV8 ("MPCK") header; samples -1 when neither is there intact or
// its sizes run past the file or its length past kMaxLengthFrames. Then leadingSilence is 0,
// so both stay within kMaxLengthFrames.
MusepackLength ReadMusepackLength(ByteSource& source);

}  // namespace audiolib::ffmpeg
