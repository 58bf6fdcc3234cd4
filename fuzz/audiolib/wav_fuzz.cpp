// WAVE chunk walking and sample conversion on arbitrary bytes.
#include "audiolib/byte_sources.h"
#include "audiolib/wav_decoder.h"
#include "fuzz/audiolib/exercise_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (auto d = audiolib::OpenWavDecoder(audiolib::BorrowMemorySource(data, size)))
    ExerciseDecoder(*d, data, size);
  return 0;
}
