// The C table an add-on DLL exports, made from a DecoderOpener:
//
//   return audiolib::AddonTable<&audiolib::flac::OpenFlacDecoder>::Get("FLAC");
//
// The table's handles are the decoders the opener makes; its functions call them
// through the `Decoder` contract. Only C types cross the boundary, and every entry point
// catches everything: an exception must never unwind into the caller's runtime (each DLL
// links its own C++ runtime).
#pragma once
#include <memory>
#include <new>
#include <utility>

#include "audiolib/decoder.h"
#include "audiolib/plugin_abi.h"

namespace audiolib {

template <DecoderOpener OpenDecoder>
class AddonTable {
 public:
  // The table, named `name`; it lives as long as the DLL.
  static const LyrafenAudioPluginTable* Get(const char* name) {
    static const LyrafenAudioPluginTable table = {
        LYRAFEN_PLUGIN_ABI, name, &Open, &Read, &Seek, &Close, &Length};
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
      std::unique_ptr<Decoder> decoder = OpenDecoder(std::make_shared<PluginSource>(*source));
      if (!decoder) return nullptr;
      if (format) {
        const StreamFormat f = decoder->format();
        format->sampleRate = f.sampleRate;
        format->channels = f.channels;
        format->lengthFrames = decoder->lengthFrames();
        format->channelMask = f.channelMask;
      }
      return decoder.release();
    } catch (...) {
      return nullptr;
    }
  }

  static size_t Read(void* decoder, float* out, size_t frames) {
    if (!decoder || !out) return 0;
    try {
      return static_cast<Decoder*>(decoder)->read(out, frames);
    } catch (...) {
      return 0;
    }
  }

  static int Seek(void* decoder, int64_t frame) {
    if (!decoder) return 0;
    try {
      return static_cast<Decoder*>(decoder)->seek(frame) ? 1 : 0;
    } catch (...) {
      return 0;
    }
  }

  static int Length(void* decoder, int64_t* frames) {
    if (!decoder || !frames) return 0;
    try {
      const Decoder* d = static_cast<const Decoder*>(decoder);
      // The mark first: once it says exact, the length read after it is the final one.
      const bool estimate = d->lengthIsEstimate();
      *frames = d->lengthFrames();
      return estimate ? 0 : 1;
    } catch (...) {
      return 0;
    }
  }

  static void Close(void* decoder) { delete static_cast<Decoder*>(decoder); }
};

}  // namespace audiolib
