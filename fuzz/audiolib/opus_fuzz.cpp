// Opus in Ogg through opusfile on arbitrary bytes: opening, decoding and seeking.
#include "audiolib/byte_sources.h"
#include "audiolib/opus_decoder.h"
#include "fuzz/audiolib/exercise_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (auto d = audiolib::OpenOpusDecoder(audiolib::BorrowMemorySource(data, size)))
    ExerciseDecoder(*d, data, size);
  return 0;
}
