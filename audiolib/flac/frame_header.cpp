/*
 * Parses and checks one FLAC frame header in order: sync, block-size and rate codes, channel and
 * depth codes, the variable-length frame or sample number, optional block-size and rate extension
 * bytes, and then a CRC-8 over every earlier header byte. It returns kTruncated whenever a byte it
 * needs lies at or past n, which keeps a short buffer apart from bad data. It returns kInvalid for
 * reserved codes, malformed number bytes or a CRC mismatch. A sampleRate or bitsPerSample of 0
 * means the frame defers to the stream's value.
 */
#include "audiolib/flac/frame_header.h"

#include "audiolib/flac/crc.h"

namespace audiolib::flac {
namespace {

// The index is the 4-bit rate code. Code 0 defers to the stream, codes 12 to 14 read extension
// bytes, and 15 is rejected.
constexpr uint32_t kSampleRates[12] = {0,     88200, 176400, 192000, 8000,  16000,
                                       22050, 24000, 32000,  44100,  48000, 96000};
// Depth code 0 defers to the stream, and code 3 is reserved and rejected before this table is
// used.
constexpr uint32_t kBitDepths[8] = {0, 8, 12, 0, 16, 20, 24, 32};

}  // namespace

HeaderStatus ParseFrameHeader(const uint8_t* p, size_t n, FrameHeader* h) {
  if (n < 4) return HeaderStatus::kTruncated;
  if (!IsFrameSync(p)) return HeaderStatus::kInvalid;
  h->variableBlockSize = (p[1] & 1) != 0;
  unsigned blockCode = p[2] >> 4;
  unsigned rateCode = p[2] & 0x0F;
  unsigned channelCode = p[3] >> 4;
  unsigned depthCode = (p[3] >> 1) & 7;
  // These are the reserved values: block code 0, rate code 15, channel codes 11 to 15, depth code
  // 3 and the low bit of byte 3.
  if (blockCode == 0 || rateCode == 15 || channelCode > 10 || depthCode == 3 || (p[3] & 1)) {
    return HeaderStatus::kInvalid;
  }
  size_t at = 4;

  // The frame or sample number, coded like UTF-8 extended to 7 bytes (36 bits).
  if (at >= n) return HeaderStatus::kTruncated;
  // The leading bits of the first byte give the count of continuation bytes. For example, 0xC2
  // 0x85 gives extra 1 and a start of 2, then (2<<6)|5 = 133.
  unsigned first = p[at++];
  unsigned extra;
  uint64_t number;
  if (first < 0x80) {
    extra = 0, number = first;
  } else if ((first & 0xE0) == 0xC0) {
    extra = 1, number = first & 0x1F;
  } else if ((first & 0xF0) == 0xE0) {
    extra = 2, number = first & 0x0F;
  } else if ((first & 0xF8) == 0xF0) {
    extra = 3, number = first & 0x07;
  } else if ((first & 0xFC) == 0xF8) {
    extra = 4, number = first & 0x03;
  } else if ((first & 0xFE) == 0xFC) {
    extra = 5, number = first & 0x01;
  } else if (first == 0xFE) {
    extra = 6, number = 0;
  } else {
    return HeaderStatus::kInvalid;
  }
  // A frame number has at most 31 bits, so its code is at most 6 bytes long.
  if (!h->variableBlockSize && extra > 5) return HeaderStatus::kInvalid;
  for (unsigned i = 0; i < extra; ++i) {
    if (at >= n) return HeaderStatus::kTruncated;
    unsigned b = p[at++];
    // Each continuation byte must be 10xxxxxx and adds 6 bits.
    if ((b & 0xC0) != 0x80) return HeaderStatus::kInvalid;
    number = (number << 6) | (b & 0x3F);
  }
  h->number = number;

  if (blockCode == 1) {
    h->blockSize = 192;
  } else if (blockCode <= 5) {
    // Codes 2 to 5 give 576, 1152, 2304 and 4608.
    h->blockSize = 576u << (blockCode - 2);
  } else if (blockCode == 6) {
    if (at + 1 > n) return HeaderStatus::kTruncated;
    // The stored value is the block size minus one, so 8 bits give 1 to 256 and the 16-bit form
    // gives 1 to 65536.
    h->blockSize = p[at] + 1u;
    at += 1;
  } else if (blockCode == 7) {
    if (at + 2 > n) return HeaderStatus::kTruncated;
    h->blockSize = ((unsigned(p[at]) << 8) | p[at + 1]) + 1u;
    at += 2;
  } else {
    // Codes 8 to 15 give 256 up to 32768.
    h->blockSize = 256u << (blockCode - 8);
  }

  if (rateCode < 12) {
    h->sampleRate = kSampleRates[rateCode];
  } else if (rateCode == 12) {
    if (at + 1 > n) return HeaderStatus::kTruncated;
    // Code 12 gives kHz, code 13 gives Hz and code 14 gives tens of Hz.
    h->sampleRate = p[at] * 1000u;
    at += 1;
  } else {
    if (at + 2 > n) return HeaderStatus::kTruncated;
    unsigned v = (unsigned(p[at]) << 8) | p[at + 1];
    h->sampleRate = rateCode == 13 ? v : v * 10u;
    at += 2;
  }
  // A zero rate from extension bytes is rejected, while table code 0 stays valid as a deferral.
  if (rateCode >= 12 && h->sampleRate == 0) return HeaderStatus::kInvalid;

  h->bitsPerSample = kBitDepths[depthCode];
  if (channelCode < 8) {
    h->channels = channelCode + 1;
    h->assignment = ChannelAssignment::kIndependent;
  } else {
    h->channels = 2;
    // Codes 8 to 10 are the stereo decorrelation modes, and each of them has 2 channels.
    h->assignment = channelCode == 8   ? ChannelAssignment::kLeftSide
                    : channelCode == 9 ? ChannelAssignment::kSideRight
                                       : ChannelAssignment::kMidSide;
  }

  if (at >= n) return HeaderStatus::kTruncated;
  if (Crc8(p, at) != p[at]) return HeaderStatus::kInvalid;
  h->headerBytes = at + 1;
  return HeaderStatus::kOk;
}

}  // namespace audiolib::flac
