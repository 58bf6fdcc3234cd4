/*
 * Chooses a decoder for a source by offering it to each built-in opener in table order; the first
 * opener that accepts the source wins.
 */
#include "audiolib/builtin_decoders.h"

#include "audiolib/aiff_decoder.h"
#include "audiolib/module_decoder.h"
#include "audiolib/mpeg_decoder.h"
#include "audiolib/opus_decoder.h"
#include "audiolib/vorbis_decoder.h"
#include "audiolib/wav_decoder.h"

namespace audiolib {

const NamedOpener* BuiltinOpeners() {
  static const NamedOpener openers[] = {
      {"wav", &OpenWavDecoder},   {"aiff", &OpenAiffDecoder}, {"vorbis", &OpenVorbisDecoder},
      {"opus", &OpenOpusDecoder}, {"mpeg", &OpenMpegDecoder}, {"module", &OpenModuleDecoder},
      {nullptr, nullptr},
  };
  return openers;
}

std::unique_ptr<Decoder> OpenBuiltinDecoder(std::shared_ptr<ByteSource> source) {
  if (!source) return nullptr;
  // The loop ends at the null sentinel. An opener that refuses returns null and the next one is
  // tried, so table order decides which format takes bytes that several could read.
  for (const NamedOpener* o = BuiltinOpeners(); o->open != nullptr; ++o) {
    if (auto decoder = o->open(source)) return decoder;
  }
  return nullptr;
}

}  // namespace audiolib
