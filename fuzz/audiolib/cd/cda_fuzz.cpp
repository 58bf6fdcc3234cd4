// CD audio on arbitrary bytes: the .cda file parsed, and the track it names read from a
// drive whose sectors are the input's own bytes (or unreadable where the input says so).
#include <algorithm>
#include <cstring>

#include "audiolib/byte_sources.h"
#include "audiolib/cd/cd_audio_decoder.h"
#include "fuzz/audiolib/exercise_decoder.h"

namespace {

const uint8_t* g_data;
size_t g_size;

class InputDisc : public audiolib::CdSectorReader {
 public:
  bool read(uint32_t first, uint32_t count, uint8_t* out) override {
    if (g_size == 0 || (first + count) % 97 == uint32_t(g_data[0]) % 97) return false;
    for (size_t i = 0; i < count * audiolib::kCdSectorBytes; ++i)
      out[i] = g_data[(first * 31 + i) % g_size];
    return true;
  }
};

std::unique_ptr<audiolib::CdSectorReader> Drive(const audiolib::CdaTrack&) {
  return std::make_unique<InputDisc>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  g_data = data;
  g_size = size;
  auto source = audiolib::BorrowMemorySource(data, size);
  if (auto d = audiolib::OpenCdaTrack(*source, &Drive)) ExerciseDecoder(*d, data, size);
  return 0;
}
