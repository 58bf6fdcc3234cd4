// The FLAC decoder on arbitrary bytes: metadata walking, frame search, frame decoding and
// seeking, through the same contract the audio library uses.
#include "audiolib/byte_sources.h"
#include "audiolib/flac/flac_decoder.h"
#include "fuzz/audiolib/exercise_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (auto d = audiolib::flac::OpenFlacDecoder(audiolib::BorrowMemorySource(data, size))) {
    ExerciseDecoder(*d, data, size);
  }
  return 0;
}
