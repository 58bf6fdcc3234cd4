#include "audiolib/flac/flac_decoder.h"

#include <new>

#include "audiolib/flac/flac_stream.h"
#include "audiolib/flac/ogg_flac.h"
#include "audiolib/stream_decoder.h"

namespace audiolib::flac {

std::unique_ptr<Decoder> OpenFlacDecoder(std::shared_ptr<ByteSource> source) {
  if (!source) return nullptr;
  try {
    std::unique_ptr<FlacStream> stream = FlacStream::Open(source);
    if (!stream) {
      if (auto unwrapped = UnwrapOggFlac(*source)) stream = FlacStream::Open(unwrapped);
    }
    if (!stream) return nullptr;
    return std::make_unique<StreamDecoder<FlacStream>>(std::move(stream));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace audiolib::flac
