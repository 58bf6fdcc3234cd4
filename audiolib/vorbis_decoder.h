// Ogg Vorbis files, decoded by stb_vorbis from the whole file in memory.
#pragma once
#include <cstdint>
#include <memory>

#include "audiolib/decoder.h"

namespace audiolib {

// Files larger than this are not opened: the decoder holds the whole file in memory
// (about seven hours of music at 80 kbps).
constexpr int64_t kMaxVorbisFileBytes = 256 << 20;

// DecoderOpener for Ogg Vorbis files. A memory source is decoded in place, a file source
// is read into memory first.
std::unique_ptr<Decoder> OpenVorbisDecoder(std::shared_ptr<ByteSource> source);

}  // namespace audiolib
