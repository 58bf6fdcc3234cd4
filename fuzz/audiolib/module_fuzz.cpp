// Tracker modules through libopenmpt on arbitrary bytes: opening from memory, rendering,
// seeking, and the length the decoder promises.
#include "audiolib/byte_sources.h"
#include "audiolib/module_decoder.h"
#include "fuzz/audiolib/exercise_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (auto d = audiolib::OpenModuleDecoder(audiolib::BorrowMemorySource(data, size))) {
    if (d->lengthFrames() < 0) std::abort();
    ExerciseDecoder(*d, data, size);
  }
  return 0;
}
