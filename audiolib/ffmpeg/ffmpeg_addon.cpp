// The add-on table of one FFmpeg-based add-on: bass_aac.dll, bass_ape.dll, ... each built from
// this file with LYRAFEN_ADDON_FAMILY naming its format family.
//
// Only C types cross the boundary. Every entry point catches everything: an exception must
// never unwind into the caller's runtime.
#include <memory>
#include <new>

#include "audiolib/ffmpeg/ffmpeg_stream.h"
#include "audiolib/plugin_abi.h"

#ifndef LYRAFEN_ADDON_FAMILY
#error "LYRAFEN_ADDON_FAMILY names the format family of this add-on"
#endif

namespace {

using audiolib::ffmpeg::FfmpegStream;
using audiolib::ffmpeg::FormatFamily;

const FormatFamily* Family() {
  static const FormatFamily* family = audiolib::ffmpeg::FindFamily(LYRAFEN_ADDON_FAMILY);
  return family;
}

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
  if (!source || !source->size || !source->readAt || !Family()) return nullptr;
  try {
    std::unique_ptr<FfmpegStream> stream =
        FfmpegStream::Open(std::make_shared<PluginSource>(*source), *Family());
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
    return static_cast<FfmpegStream*>(decoder)->ReadFloat(out, frames);
  } catch (...) {
    return 0;
  }
}

int Seek(void* decoder, int64_t frame) {
  if (!decoder) return 0;
  try {
    return static_cast<FfmpegStream*>(decoder)->Seek(frame) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

void Close(void* decoder) { delete static_cast<FfmpegStream*>(decoder); }

const LyrafenAudioPluginTable* Table() {
  static const LyrafenAudioPluginTable table = {
      LYRAFEN_PLUGIN_ABI, Family() ? Family()->name : "", &Open, &Read, &Seek, &Close};
  return &table;
}

}  // namespace

extern "C" __declspec(dllexport) const LyrafenAudioPluginTable* LyrafenAudioPlugin(void) {
  return Table();
}
