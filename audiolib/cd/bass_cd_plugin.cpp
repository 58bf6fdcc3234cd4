// bass_cd.dll: gives the audio library the tracks of audio CDs, opened through the .cda
// files Windows shows for them and read raw from the drive, through the add-on table.
#include <memory>

#include "audiolib/addon_table.h"
#include "audiolib/cd/cd_audio_decoder.h"
#include "audiolib/cd/cd_drive.h"

namespace {

// The .cda file is read once, at opening; the track's samples then come from the drive.
std::unique_ptr<audiolib::Decoder> OpenTrack(std::shared_ptr<audiolib::ByteSource> cda) {
  return audiolib::OpenCdaTrack(*cda, &audiolib::OpenCdDriveWithDisc);
}

}  // namespace

extern "C" __declspec(dllexport) const LyrafenAudioPluginTable* LyrafenAudioPlugin(void) {
  return audiolib::AddonTable<&OpenTrack>::Get("CD audio");
}
