// A stream class of an add-on (FLAC, FFmpeg's formats, WavPack) seen through the `Decoder`
// contract. `Stream` offers sampleRate(), channels(), lengthFrames(), readFloat(out, frames)
// and seek(frame), as audiolib/addon_table.h expects of it too.
#pragma once
#include <memory>
#include <utility>

#include "audiolib/decoder.h"

namespace audiolib {

template <class Stream>
class StreamDecoder final : public Decoder {
 public:
  explicit StreamDecoder(std::unique_ptr<Stream> stream) : stream_(std::move(stream)) {}
  StreamFormat format() const override { return {stream_->sampleRate(), stream_->channels()}; }
  int64_t lengthFrames() const override { return stream_->lengthFrames(); }
  size_t read(float* out, size_t frames) override { return stream_->readFloat(out, frames); }
  bool seek(int64_t frame) override { return stream_->seek(frame); }

 private:
  std::unique_ptr<Stream> stream_;
};

}  // namespace audiolib
