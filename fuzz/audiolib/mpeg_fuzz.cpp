// The MPEG scanner (tags, frame sync, Xing/Info/LAME/VBRI, the frame index) and the
// decoder around it on arbitrary bytes, with a frame decoder that misbehaves on purpose:
// it lags, fails some frames and returns odd amounts, as a real one might on bad data.
#include <thread>
#include <vector>

#include "audiolib/byte_sources.h"
#include "audiolib/mpeg_decoder.h"
#include "fuzz/audiolib/exercise_decoder.h"

namespace {

class UnrulyFrameDecoder : public audiolib::MpegFrameDecoder {
 public:
  explicit UnrulyFrameDecoder(const audiolib::MpegStreamInfo& info) : info_(info) {}
  void reset() override {}
  bool decode(const uint8_t* frame, size_t size, std::vector<float>* out) override {
    if (size < 4 || frame[0] != 0xFF) std::abort();  // the index gives whole frames only
    const uint8_t k = size > 8 ? frame[8] : 0;
    const size_t samples = size_t(info_.samplesPerFrame) * (k % 3) / 2 + (k & 1);
    out->insert(out->end(), samples * info_.channels + (k >> 7), 0.25f);
    return (k & 0x10) == 0;
  }
  void flush(std::vector<float>* out) override { out->insert(out->end(), 1000, 0.0f); }
  int outputDelay() const override { return 529; }

 private:
  audiolib::MpegStreamInfo info_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto source = audiolib::BorrowMemorySource(data, size);
  auto scan = audiolib::MpegScan::Scan(*source);
  if (!scan) return 0;
  int64_t previousEnd = 0;
  for (const audiolib::MpegFrame& f : scan->frames()) {
    if (f.offset < previousEnd || f.offset + f.size > int64_t(size)) std::abort();
    previousEnd = f.offset + f.size;
  }
  if (scan->lengthFrames() < 0 || scan->lengthFrames() > scan->decodedSamples()) std::abort();
  const int64_t length = scan->lengthFrames();
  const audiolib::MpegStreamInfo info = scan->info();
  auto frames = std::make_unique<UnrulyFrameDecoder>(info);
  auto d = audiolib::MakeMpegDecoder(source, std::move(scan), std::move(frames));
  if (d) ExerciseDecoder(*d, data, size);
  // The same stream indexed a piece at a time, the rest by the decoder's own pass: once the
  // pass is done, the same length as the index made at once. The channels may differ (only
  // the first piece's frames count at opening), so the stream is not read.
  auto lazy = audiolib::MpegScan::Begin(*source, 600);
  if (!lazy) std::abort();  // the whole scan found the stream
  auto later = audiolib::MakeMpegDecoder(source, std::move(lazy),
                                         std::make_unique<UnrulyFrameDecoder>(info));
  if (later) {
    while (later->lengthIsEstimate()) std::this_thread::yield();
    if (later->lengthFrames() != length) std::abort();
  }
  return 0;
}
