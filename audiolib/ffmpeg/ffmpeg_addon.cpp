// The add-on table of one FFmpeg-based add-on: bass_aac.dll, bass_ape.dll, ... each built from
// this file with LYRAFEN_ADDON_FAMILY naming its format family.
#include "audiolib/addon_table.h"
#include "audiolib/ffmpeg/ffmpeg_stream.h"

#ifndef LYRAFEN_ADDON_FAMILY
#error "LYRAFEN_ADDON_FAMILY names the format family of this add-on"
#endif

namespace {

const audiolib::ffmpeg::FormatFamily* Family() {
  static const auto* family = audiolib::ffmpeg::FindFamily(LYRAFEN_ADDON_FAMILY);
  return family;
}

// The add-on's DecoderOpener: FFmpeg, held to this add-on's family.
std::unique_ptr<audiolib::Decoder> OpenFamily(std::shared_ptr<audiolib::ByteSource> source) {
  return Family() != nullptr ? audiolib::ffmpeg::OpenFfmpegDecoder(std::move(source), *Family())
                             : nullptr;
}

}  // namespace

extern "C" __declspec(dllexport) const LyrafenAudioPluginTable* LyrafenAudioPlugin(void) {
  return audiolib::AddonTable<&OpenFamily>::Get(Family() ? Family()->name : "");
}
