// A test add-on: decodes "tone files", a one-line text naming a sine wave
//   LYRAFEN-TONE <hz> <rate> <channels> <seconds>
// so the library's add-on path, output, positions and spectrum can be checked against
// a signal known to the sample.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "audiolib/plugin_abi.h"

namespace {

struct Tone {
  double hz;
  int rate, channels;
  int64_t frames, at;
};

void* Open(const LyrafenPluginSource* source, LyrafenPluginFormat* format) {
  char head[96] = {};
  source->readAt(source->context, 0, head, sizeof head - 1);
  if (std::strncmp(head, "LYRAFEN-TONE ", 13) != 0) return nullptr;
  double hz = 0, seconds = 0;
  int rate = 0, channels = 0;
  if (std::sscanf(head + 13, "%lf %d %d %lf", &hz, &rate, &channels, &seconds) != 4) {
    return nullptr;
  }
  if (rate <= 0 || channels <= 0 || seconds < 0) return nullptr;
  auto* tone = new Tone{hz, rate, channels, static_cast<int64_t>(seconds * rate), 0};
  format->sampleRate = rate;
  format->channels = channels;
  format->lengthFrames = tone->frames;
  return tone;
}

size_t Read(void* decoder, float* out, size_t frames) {
  auto* tone = static_cast<Tone*>(decoder);
  size_t n = 0;
  for (; n < frames && tone->at < tone->frames; ++n, ++tone->at) {
    float v =
        static_cast<float>(std::sin(2 * 3.14159265358979323846 * tone->hz * tone->at / tone->rate));
    for (int c = 0; c < tone->channels; ++c) out[n * tone->channels + c] = v;
  }
  return n;
}

int Seek(void* decoder, int64_t frame) {
  auto* tone = static_cast<Tone*>(decoder);
  if (frame < 0 || frame > tone->frames) return 0;
  tone->at = frame;
  return 1;
}

void Close(void* decoder) { delete static_cast<Tone*>(decoder); }

const LyrafenAudioPluginTable kTable = {LYRAFEN_PLUGIN_ABI, "tone", Open, Read, Seek, Close};

}  // namespace

extern "C" __declspec(dllexport) const LyrafenAudioPluginTable* LyrafenAudioPlugin(void) {
  return &kTable;
}
