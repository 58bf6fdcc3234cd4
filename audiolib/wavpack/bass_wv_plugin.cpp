// bass_wv.dll: gives the audio library the WavPack format through the add-on table.
#include "audiolib/addon_table.h"
#include "audiolib/wavpack/wavpack_stream.h"

extern "C" __declspec(dllexport) const LyrafenAudioPluginTable* LyrafenAudioPlugin(void) {
  return audiolib::AddonTable<&audiolib::wavpack::OpenWavpackDecoder>::Get("WavPack");
}
