#include "audiolib/flac/flac_decoder.h"

#include "audiolib/flac/flac_stream.h"

namespace audiolib::flac {

std::unique_ptr<Decoder> OpenFlacDecoder(std::shared_ptr<ByteSource> source) {
  // The stream unwraps FLAC in Ogg itself.
  return FlacStream::Open(std::move(source));
}

}  // namespace audiolib::flac
