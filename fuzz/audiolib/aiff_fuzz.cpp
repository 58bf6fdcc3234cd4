// AIFF/AIFF-C chunk walking, the 80-bit rate and sample conversion on arbitrary bytes.
#include "audiolib/aiff_decoder.h"
#include "audiolib/byte_sources.h"
#include "fuzz/audiolib/exercise_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (auto d = audiolib::OpenAiffDecoder(audiolib::BorrowMemorySource(data, size)))
    ExerciseDecoder(*d, data, size);
  return 0;
}
