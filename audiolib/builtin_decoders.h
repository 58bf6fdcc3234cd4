// The decoders compiled into the audio library, tried in a fixed order on a source's content.
#pragma once
#include <memory>

#include "audiolib/decoder.h"

namespace audiolib {

struct NamedOpener {
  const char* name;
  DecoderOpener open;
};

// In probing order: formats with a fixed signature at the start first, then MPEG audio
// (found by frame sync anywhere near the start), then tracker modules (libopenmpt's probe,
// and a module is read whole, so only what nothing else took). Ends with {nullptr, nullptr}.
const NamedOpener* BuiltinOpeners();

// The first built-in decoder that accepts the source, or nullptr. The file name plays no
// part: a WAVE file named .mp3 still opens as WAVE.
std::unique_ptr<Decoder> OpenBuiltinDecoder(std::shared_ptr<ByteSource> source);

}  // namespace audiolib
