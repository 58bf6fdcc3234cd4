// The FLAC decoder behind the audio library's Decoder contract.
#pragma once
#include <memory>

#include "audiolib/decoder.h"

namespace audiolib::flac {

// A DecoderOpener for native FLAC and FLAC in Ogg: nullptr when `source` holds no FLAC
// stream this decoder plays exactly.
std::unique_ptr<Decoder> OpenFlacDecoder(std::shared_ptr<ByteSource> source);

}  // namespace audiolib::flac
