// The WavPack add-on's core on arbitrary bytes: WavPack's library reading blocks, decoding
// and seeking as the add-on drives it, through the same contract the audio library uses.
#include "audiolib/byte_sources.h"
#include "audiolib/wavpack/wavpack_stream.h"
#include "fuzz/audiolib/exercise_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (auto d = audiolib::wavpack::OpenWavpackDecoder(audiolib::BorrowMemorySource(data, size))) {
    ExerciseDecoder(*d, data, size);
  }
  return 0;
}
