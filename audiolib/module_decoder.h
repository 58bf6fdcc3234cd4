// Tracker modules (MOD, S3M, XM, IT, MTM, UMX, MO3 and the other formats libopenmpt reads,
// also kept gzip- or ZIP-compressed), rendered by libopenmpt from the whole file in memory.
#pragma once
#include <cstdint>
#include <memory>

#include "audiolib/decoder.h"

namespace audiolib {

// Modules render at this rate, in stereo.
constexpr int kModuleSampleRate = 44100;
// Files larger than this are not opened: the decoder holds the whole file in memory, and
// real modules are a few MiB at most.
constexpr int64_t kMaxModuleFileBytes = 64 << 20;

// DecoderOpener for tracker modules. The length is one pass through the song as the
// library computes it: a song that loops back on itself ends where it would repeat.
std::unique_ptr<Decoder> OpenModuleDecoder(std::shared_ptr<ByteSource> source);

}  // namespace audiolib
