// Ogg Vorbis files, decoded by the reference decoder (libvorbisfile) as they are read.
#pragma once
#include <memory>

#include "audiolib/decoder.h"

namespace audiolib {

// DecoderOpener for Ogg Vorbis files. Channels come out in the WAVE order; a chained file
// plays all its links, each in the first link's channel count.
std::unique_ptr<Decoder> OpenVorbisDecoder(std::shared_ptr<ByteSource> source);

}  // namespace audiolib
