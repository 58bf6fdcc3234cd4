#include "audiolib/flac/flac_decoder.h"

#include <new>

#include "audiolib/flac/flac_stream.h"
#include "audiolib/flac/ogg_flac.h"

namespace audiolib::flac {

std::unique_ptr<Decoder> OpenFlacDecoder(std::shared_ptr<ByteSource> source) {
  if (!source) return nullptr;
  try {
    if (std::unique_ptr<FlacStream> stream = FlacStream::Open(source)) return stream;
    if (auto unwrapped = UnwrapOggFlac(*source)) return FlacStream::Open(unwrapped);
    return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace audiolib::flac
