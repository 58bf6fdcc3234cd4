// One channel of a FLAC frame: CONSTANT, VERBATIM, FIXED or LPC, with wasted bits.
#pragma once
#include <cstdint>

#include "audiolib/flac/bit_reader.h"

namespace audiolib::flac {

// Decodes `n` samples of `bits` (1..32) bits each into `out`. False on invalid data; the
// caller tells damage from missing bytes with BitReader::overrun().
bool DecodeSubframe(BitReader& br, int32_t* out, unsigned n, unsigned bits);

// The same for the 33-bit side channel of a 32-bit stereo frame; `scratch` holds n values.
bool DecodeWideSubframe(BitReader& br, int64_t* out, int32_t* scratch, unsigned n, unsigned bits);

// Reads the residual of a subframe predicted with `order` warm-up samples: n - order values.
bool DecodeResidual(BitReader& br, int32_t* out, unsigned n, unsigned order);

}  // namespace audiolib::flac
