#include "audiolib/flac/flac_decoder.h"

#include <new>

#include "audiolib/flac/flac_stream.h"
#include "audiolib/flac/ogg_flac.h"

namespace audiolib::flac {
namespace {

class FlacDecoder final : public Decoder {
 public:
  explicit FlacDecoder(std::unique_ptr<FlacStream> stream) : stream_(std::move(stream)) {}

  StreamFormat format() const override {
    StreamFormat f;
    f.sampleRate = stream_->sampleRate();
    f.channels = stream_->channels();
    return f;
  }
  int64_t lengthFrames() const override { return stream_->lengthFrames(); }
  size_t read(float* out, size_t frames) override { return stream_->readFloat(out, frames); }
  bool seek(int64_t frame) override { return stream_->seek(frame); }

 private:
  std::unique_ptr<FlacStream> stream_;
};

}  // namespace

std::unique_ptr<Decoder> OpenFlacDecoder(std::shared_ptr<ByteSource> source) {
  if (!source) return nullptr;
  try {
    std::unique_ptr<FlacStream> stream = FlacStream::open(source);
    if (!stream) {
      if (auto unwrapped = UnwrapOggFlac(*source)) stream = FlacStream::open(unwrapped);
    }
    if (!stream) return nullptr;
    return std::make_unique<FlacDecoder>(std::move(stream));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace audiolib::flac
