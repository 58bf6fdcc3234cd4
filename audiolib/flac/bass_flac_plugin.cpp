// bass_flac.dll: gives the audio library the FLAC format through the add-on table.
#include "audiolib/addon_table.h"
#include "audiolib/flac/flac_stream.h"

extern "C" __declspec(dllexport) const LyrafenAudioPluginTable* LyrafenAudioPlugin(void) {
  using audiolib::flac::FlacStream;
  return audiolib::AddonTable<FlacStream, &FlacStream::Open>::Get("FLAC");
}
