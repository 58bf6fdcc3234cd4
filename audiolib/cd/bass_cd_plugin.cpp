// bass_cd.dll: gives the audio library the tracks of audio CDs, opened through the .cda
// files Windows shows for them and read raw from the drive.
//
// Only C types cross the boundary. Every entry point catches everything: an exception must
// never unwind into the caller's runtime.
#include <memory>

#include "audiolib/cd/cd_audio_decoder.h"
#include "audiolib/cd/cd_drive.h"
#include "audiolib/plugin_abi.h"

namespace {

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
    PluginSource bytes(*source);
    std::unique_ptr<audiolib::Decoder> track =
        audiolib::OpenCdaTrack(bytes, &audiolib::OpenCdDriveWithDisc);
    if (!track) return nullptr;
    if (format) {
      format->sampleRate = track->format().sampleRate;
      format->channels = track->format().channels;
      format->lengthFrames = track->lengthFrames();
    }
    return track.release();
  } catch (...) {
    return nullptr;
  }
}

size_t Read(void* decoder, float* out, size_t frames) {
  if (!decoder || !out) return 0;
  try {
    return static_cast<audiolib::Decoder*>(decoder)->read(out, frames);
  } catch (...) {
    return 0;
  }
}

int Seek(void* decoder, int64_t frame) {
  if (!decoder) return 0;
  try {
    return static_cast<audiolib::Decoder*>(decoder)->seek(frame) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

void Close(void* decoder) { delete static_cast<audiolib::Decoder*>(decoder); }

const LyrafenAudioPluginTable kTable = {
    LYRAFEN_PLUGIN_ABI, "CD audio", &Open, &Read, &Seek, &Close};

}  // namespace

extern "C" __declspec(dllexport) const LyrafenAudioPluginTable* LyrafenAudioPlugin(void) {
  return &kTable;
}
