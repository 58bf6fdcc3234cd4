// One format add-on's core on arbitrary bytes: FFmpeg's probing, demuxing and decoding as
// the add-on drives them, its own length and seek logic, through the same contract the
// audio library uses. Built once per add-on, LYRAFEN_ADDON_FAMILY naming it.
#include "audiolib/byte_sources.h"
#include "audiolib/ffmpeg/ffmpeg_stream.h"
#include "fuzz/audiolib/exercise_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const audiolib::ffmpeg::FormatFamily* family =
      audiolib::ffmpeg::FindFamily(LYRAFEN_ADDON_FAMILY);
  if (auto d =
          audiolib::ffmpeg::OpenFfmpegDecoder(audiolib::BorrowMemorySource(data, size), *family)) {
    ExerciseDecoder(*d, data, size);
  }
  return 0;
}
