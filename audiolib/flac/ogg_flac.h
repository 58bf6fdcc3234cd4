// FLAC in Ogg (.oga, and .ogg files that hold FLAC): the same metadata blocks and frames as a
// native FLAC file, carried in the packets of one logical stream after a first packet that
// holds "fLaC" and STREAMINFO. Unwrapped here into a native stream in memory, which the FLAC
// decoder then reads like any FLAC file (length, exact seeking and all).
#pragma once
#include <cstdint>
#include <memory>

#include "audiolib/decoder.h"

namespace audiolib::flac {

// Larger files are not unwrapped: the native stream is held in memory.
constexpr int64_t kMaxOggFlacBytes = int64_t(1) << 30;

// Whether `source` starts with an Ogg page. FLAC in Ogg must be unwrapped before anything
// looks for FLAC frames in it: a frame split across two pages fails its check where it lies.
bool StartsAsOgg(ByteSource& source);

// The native FLAC stream inside `source`, or nullptr when it holds no Ogg FLAC. A damaged or
// cut page ends the stream there.
std::shared_ptr<ByteSource> UnwrapOggFlac(ByteSource& source);

}  // namespace audiolib::flac
