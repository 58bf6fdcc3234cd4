// bass_flac.dll: gives the audio library FLAC, native and in Ogg, through the add-on table.
#include "audiolib/addon_table.h"
#include "audiolib/flac/flac_decoder.h"

extern "C" __declspec(dllexport) const LyrafenAudioPluginTable* LyrafenAudioPlugin(void) {
  return audiolib::AddonTable<&audiolib::flac::OpenFlacDecoder>::Get("FLAC");
}
