// Plain interleaved PCM in one region of a source: the sample data of WAV and AIFF files.
#pragma once
#include <cstdint>
#include <memory>

#include "audiolib/decoder.h"

namespace audiolib {

enum class PcmSampleType {
  kUnsignedInt,  // offset binary (8-bit WAV)
  kSignedInt,    // two's complement, full container width, left-justified
  kFloat,        // IEEE 754, 4 or 8 bytes
  kALaw,         // G.711 A-law, 1 byte (telephony, old recorders)
  kMuLaw,        // G.711 µ-law, 1 byte
};

struct PcmLayout {
  int sampleRate = 0;
  int channels = 0;
  int bytesPerSample = 0;  // container width: 1..4 for integers, 4 or 8 for floats, 1 for G.711
  PcmSampleType type = PcmSampleType::kSignedInt;
  bool bigEndian = false;
  int64_t dataOffset = 0;    // first byte of the first frame
  int64_t frames = 0;        // whole frames available from dataOffset
  uint32_t channelMask = 0;  // the speakers, as in StreamFormat
};

// Checks a layout for what the decoder can play: 1..8 channels, a rate in the range every
// parser accepts, a supported container width. Parsers call it before MakePcmDecoder.
bool IsPlayablePcmLayout(const PcmLayout& layout);

// A decoder over `layout` (which must pass IsPlayablePcmLayout).
std::unique_ptr<Decoder> MakePcmDecoder(std::shared_ptr<ByteSource> source,
                                        const PcmLayout& layout);

// Converts `count` samples of the layout's encoding at `bytes` to floats in [-1, 1].
void ConvertPcmSamples(const uint8_t* bytes, size_t count, const PcmLayout& layout, float* out);

}  // namespace audiolib
