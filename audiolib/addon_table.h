// The C table an add-on DLL exports, over one of our stream classes.
//
// `Stream` offers sampleRate(), channels(), lengthFrames(), readFloat(out, frames) and
// seek(frame); `OpenStream` makes one from a ByteSource or gives null. An add-on whose
// decoder keeps the `Decoder` contract instead wraps it in a `DecoderStream`. Only C types
// cross the boundary, and every entry point catches everything: an exception must never
// unwind into the caller's runtime (each DLL links its own C++ runtime).
#pragma once
#include <memory>
#include <new>
#include <utility>

#include "audiolib/decoder.h"
#include "audiolib/plugin_abi.h"

namespace audiolib {

// A `Decoder` seen as the stream an add-on table serves.
class DecoderStream {
 public:
  explicit DecoderStream(std::unique_ptr<Decoder> decoder) : decoder_(std::move(decoder)) {}
  int sampleRate() const { return decoder_->format().sampleRate; }
  int channels() const { return decoder_->format().channels; }
  int64_t lengthFrames() const { return decoder_->lengthFrames(); }
  size_t readFloat(float* out, size_t frames) { return decoder_->read(out, frames); }
  bool seek(int64_t frame) { return decoder_->seek(frame); }

 private:
  std::unique_ptr<Decoder> decoder_;
};

template <class Stream, std::unique_ptr<Stream> (*OpenStream)(std::shared_ptr<ByteSource>)>
class AddonTable {
 public:
  // The table, named `name`; it lives as long as the DLL.
  static const LyrafenAudioPluginTable* Get(const char* name) {
    static const LyrafenAudioPluginTable table = {
        LYRAFEN_PLUGIN_ABI, name, &Open, &Read, &Seek, &Close};
    return &table;
  }

 private:
  // The caller's source, seen through the decoder's ByteSource contract.
  class PluginSource final : public ByteSource {
   public:
    explicit PluginSource(const LyrafenPluginSource& s) : s_(s) {}
    int64_t size() const override { return s_.size(s_.context); }
    size_t readAt(int64_t offset, void* buffer, size_t n) override {
      if (offset < 0 || n == 0) return 0;
      size_t got = s_.readAt(s_.context, offset, buffer, n);
      return got > n ? n : got;
    }

   private:
    LyrafenPluginSource s_;
  };

  static void* Open(const LyrafenPluginSource* source, LyrafenPluginFormat* format) {
    if (!source || !source->size || !source->readAt) return nullptr;
    try {
      std::unique_ptr<Stream> stream = OpenStream(std::make_shared<PluginSource>(*source));
      if (!stream) return nullptr;
      if (format) {
        format->sampleRate = stream->sampleRate();
        format->channels = stream->channels();
        format->lengthFrames = stream->lengthFrames();
      }
      return stream.release();
    } catch (...) {
      return nullptr;
    }
  }

  static size_t Read(void* decoder, float* out, size_t frames) {
    if (!decoder || !out) return 0;
    try {
      return static_cast<Stream*>(decoder)->readFloat(out, frames);
    } catch (...) {
      return 0;
    }
  }

  static int Seek(void* decoder, int64_t frame) {
    if (!decoder) return 0;
    try {
      return static_cast<Stream*>(decoder)->seek(frame) ? 1 : 0;
    } catch (...) {
      return 0;
    }
  }

  static void Close(void* decoder) { delete static_cast<Stream*>(decoder); }
};

}  // namespace audiolib
