// bass_flac.dll: gives the audio library the FLAC format through the add-on table.
//
// Only C types cross the boundary. Every entry point catches everything: an exception must
// never unwind into the caller's runtime.
#include <memory>
#include <new>

#include "audiolib/flac/flac_stream.h"
#include "audiolib/flac/ogg_flac.h"
#include "audiolib/plugin_abi.h"

namespace {

using audiolib::flac::FlacStream;

// The caller's source, seen through the decoder's ByteSource contract.
class PluginSource final : public audiolib::ByteSource {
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

void* Open(const LyrafenPluginSource* source, LyrafenPluginFormat* format) {
  if (!source || !source->size || !source->readAt) return nullptr;
  try {
    auto bytes = std::make_shared<PluginSource>(*source);
    std::unique_ptr<FlacStream> stream = FlacStream::Open(bytes);
    if (!stream) {
      // FLAC in Ogg (.oga, or .ogg): the same stream once out of its pages.
      if (auto unwrapped = audiolib::flac::UnwrapOggFlac(*bytes))
        stream = FlacStream::Open(unwrapped);
    }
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

size_t Read(void* decoder, float* out, size_t frames) {
  if (!decoder || !out) return 0;
  try {
    return static_cast<FlacStream*>(decoder)->ReadFloat(out, frames);
  } catch (...) {
    return 0;
  }
}

int Seek(void* decoder, int64_t frame) {
  if (!decoder) return 0;
  try {
    return static_cast<FlacStream*>(decoder)->Seek(frame) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

void Close(void* decoder) { delete static_cast<FlacStream*>(decoder); }

const LyrafenAudioPluginTable kTable = {LYRAFEN_PLUGIN_ABI, "FLAC", &Open, &Read, &Seek, &Close};

}  // namespace

extern "C" __declspec(dllexport) const LyrafenAudioPluginTable* LyrafenAudioPlugin(void) {
  return &kTable;
}
