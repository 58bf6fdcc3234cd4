// A test add-on: decodes "tone files", a one-line text naming a sine wave
//   LYRAFEN-TONE <hz> <rate> <channels> <seconds> [<channel mask> <channel>]
// so the library's add-on path, output, positions and spectrum can be checked against
// a signal known to the sample. With a mask, the add-on reports it and the tone sounds on
// `channel` alone (the others are silent).
//
// Built twice: as an add-on of the current interface, and with LYRAFEN_TONE_ABI_1 as one
// of the first, which reads "LYRAFEN-TONE1 " files, never heard of a channel mask and
// writes only the fields its version's format had.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "audiolib/plugin_abi.h"

namespace {

#ifdef LYRAFEN_TONE_ABI_1
constexpr uint32_t kAbi = LYRAFEN_PLUGIN_ABI_1;
constexpr char kMagic[] = "LYRAFEN-TONE1 ";
#else
constexpr uint32_t kAbi = LYRAFEN_PLUGIN_ABI;
constexpr char kMagic[] = "LYRAFEN-TONE ";
#endif

struct Tone {
  double hz;
  int rate, channels;
  int64_t frames, at;
  int only;  // the one channel that sounds, or -1 for all
};

void* Open(const LyrafenPluginSource* source, LyrafenPluginFormat* format) {
  char head[96] = {};
  source->readAt(source->context, 0, head, sizeof head - 1);
  const size_t magic = std::strlen(kMagic);
  if (std::strncmp(head, kMagic, magic) != 0) return nullptr;
  double hz = 0, seconds = 0;
  int rate = 0, channels = 0, only = -1;
  unsigned mask = 0;
  const int fields = std::sscanf(head + magic, "%lf %d %d %lf %x %d", &hz, &rate, &channels,
                                 &seconds, &mask, &only);
  if (fields != 4 && fields != 6) return nullptr;
  if (rate <= 0 || channels <= 0 || seconds < 0) return nullptr;
  auto* tone = new Tone{
      hz, rate, channels, static_cast<int64_t>(seconds * rate), 0, fields == 6 ? only : -1};
  format->sampleRate = rate;
  format->channels = channels;
  format->lengthFrames = tone->frames;
#ifndef LYRAFEN_TONE_ABI_1
  format->channelMask = fields == 6 ? mask : 0;
#endif
  return tone;
}

size_t Read(void* decoder, float* out, size_t frames) {
  auto* tone = static_cast<Tone*>(decoder);
  size_t n = 0;
  for (; n < frames && tone->at < tone->frames; ++n, ++tone->at) {
    float v =
        static_cast<float>(std::sin(2 * 3.14159265358979323846 * tone->hz * tone->at / tone->rate));
    for (int c = 0; c < tone->channels; ++c) {
      out[n * tone->channels + c] = tone->only < 0 || tone->only == c ? v : 0.0f;
    }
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

const LyrafenAudioPluginTable kTable = {kAbi, "tone", Open, Read, Seek, Close};

}  // namespace

extern "C" __declspec(dllexport) const LyrafenAudioPluginTable* LyrafenAudioPlugin(void) {
  return &kTable;
}
