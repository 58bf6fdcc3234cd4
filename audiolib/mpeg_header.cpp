#include "audiolib/mpeg_header.h"

namespace audiolib {
namespace {

// kbps by [MPEG-1 ? 0 : 1][layer - 1][index]; index 0 (free format) and 15 are invalid.
constexpr short kBitrates[2][3][15] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}},
};

// Rows are chosen by static_cast<int> of MpegVersion, columns by the 2-bit rate index.
constexpr int kRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};

}  // namespace

bool ParseMpegFrameHeader(const uint8_t* p, MpegFrameHeader* h) {
  // Sync: the first 11 bits must all be set.
  if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
  const int versionBits = (p[1] >> 3) & 3;
  const int layerBits = (p[1] >> 1) & 3;
  const int bitrateIndex = p[2] >> 4;
  const int rateIndex = (p[2] >> 2) & 3;
  // Every reserved or unsupported field is rejected here, which keeps both table lookups in range.
  if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 ||
      rateIndex == 3) {
    return false;
  }
  h->version = versionBits == 3   ? MpegVersion::kMpeg1
               : versionBits == 2 ? MpegVersion::kMpeg2
                                  : MpegVersion::kMpeg25;
  const bool mpeg1 = h->version == MpegVersion::kMpeg1;
  // Layer bits 3, 2 and 1 give layers 1, 2 and 3.
  h->layer = 4 - layerBits;
  // A clear protection bit means a CRC follows the header.
  h->crc = (p[1] & 1) == 0;
  h->bitrateKbps = kBitrates[mpeg1 ? 0 : 1][h->layer - 1][bitrateIndex];
  h->sampleRate = kRates[static_cast<int>(h->version)][rateIndex];
  h->padding = (p[2] >> 1) & 1;
  h->channelMode = p[3] >> 6;
  // Only channel mode 3 is mono.
  h->channels = h->channelMode == 3 ? 1 : 2;
  const int bitrate = h->bitrateKbps * 1000;
  if (h->layer == 1) {
    h->samplesPerFrame = 384;
    h->frameBytes = (12 * bitrate / h->sampleRate + h->padding) * 4;
  } else if (h->layer == 2 || mpeg1) {
    h->samplesPerFrame = 1152;
    // For example, 128 kbps at 44100 Hz gives 144 * 128000 / 44100 = 417 bytes, or 418 with
    // padding.
    h->frameBytes = 144 * bitrate / h->sampleRate + h->padding;
  } else {
    h->samplesPerFrame = 576;
    // MPEG-2 and MPEG-2.5 layer III frames hold half as many samples, hence 72 rather than 144.
    h->frameBytes = 72 * bitrate / h->sampleRate + h->padding;
  }
  h->sideInfoBytes = 0;
  if (h->layer == 3)
    h->sideInfoBytes = mpeg1 ? (h->channels == 1 ? 17 : 32) : (h->channels == 1 ? 9 : 17);
  return true;
}

bool SameMpegStream(const MpegFrameHeader& a, const MpegFrameHeader& b) {
  // Bitrate, padding and channel mode may differ from frame to frame within one stream.
  return a.version == b.version && a.layer == b.layer && a.sampleRate == b.sampleRate;
}

}  // namespace audiolib
