// Opus in Ogg (.opus, and .ogg files that hold Opus), decoded by opusfile as it is read.
#pragma once
#include <memory>

#include "audiolib/decoder.h"

namespace audiolib {

// Opus always decodes at 48 kHz, whatever rate the encoder was given.
constexpr int kOpusSampleRate = 48000;

// DecoderOpener for Ogg Opus files. Channels come out in the WAVE order; a chained file plays
// all its links, each in the first link's channel count.
std::unique_ptr<Decoder> OpenOpusDecoder(std::shared_ptr<ByteSource> source);

}  // namespace audiolib
