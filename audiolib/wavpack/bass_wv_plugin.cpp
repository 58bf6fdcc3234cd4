// bass_wv.dll: gives the audio library the WavPack format through the add-on table.
//
// Only C types cross the boundary. Every entry point catches everything: an exception must
// never unwind into the caller's runtime.
#include <memory>
#include <new>

#include "audiolib/plugin_abi.h"
#include "audiolib/wavpack/wavpack_stream.h"

namespace {

using audiolib::wavpack::WavpackStream;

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
    std::unique_ptr<WavpackStream> stream =
        WavpackStream::Open(std::make_shared<PluginSource>(*source));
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
    return static_cast<WavpackStream*>(decoder)->ReadFloat(out, frames);
  } catch (...) {
    return 0;
  }
}

int Seek(void* decoder, int64_t frame) {
  if (!decoder) return 0;
  try {
    return static_cast<WavpackStream*>(decoder)->Seek(frame) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

void Close(void* decoder) { delete static_cast<WavpackStream*>(decoder); }

const LyrafenAudioPluginTable kTable = {LYRAFEN_PLUGIN_ABI, "WavPack", &Open, &Read, &Seek,
                                        &Close};

}  // namespace

extern "C" __declspec(dllexport) const LyrafenAudioPluginTable* LyrafenAudioPlugin(void) {
  return &kTable;
}
