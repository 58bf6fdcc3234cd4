// WAVE files: integer PCM of 8 to 32 bits and IEEE float, plain or WAVE_FORMAT_EXTENSIBLE.
#pragma once
#include <memory>

#include "audiolib/decoder.h"
#include "audiolib/pcm_decoder.h"

namespace audiolib {

// Finds the fmt and data chunks of a RIFF WAVE source; false when it is not one we can play.
bool ParseWav(ByteSource& source, PcmLayout* layout);

// DecoderOpener for WAVE files.
std::unique_ptr<Decoder> OpenWavDecoder(std::shared_ptr<ByteSource> source);

}  // namespace audiolib
