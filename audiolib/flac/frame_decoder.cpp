/*
 * Decodes one FLAC frame whose header is already parsed into per-channel 32-bit samples, then
 * checks the frame's CRC-16 and undoes stereo decorrelation. decode reads the subframes channel by
 * channel with a BitReader that starts after the header, and gives the side channel one extra bit
 * of depth. In a 32-bit stream the side channel needs 33 bits, so it is decoded into a separate
 * 64-bit buffer and merged back by Decorrelate. Decorrelation runs only after the CRC matches, so
 * on kCrcMismatch the buffers still hold the raw subframe output.
 */
#include "audiolib/flac/frame_decoder.h"

#include "audiolib/flac/bit_reader.h"
#include "audiolib/flac/crc.h"
#include "audiolib/flac/subframe_decoder.h"

namespace audiolib::flac {
namespace {

// Undoes stereo decorrelation. `side` is the 32- or 64-bit side channel; left/right are the
// outputs (one of them is also the other input). Narrow streams stay in wrapping 32-bit
// arithmetic; above 30 bits mid * 2 + side needs 64 bits.
template <typename S>
void Decorrelate(ChannelAssignment a, int32_t* c0, int32_t* c1, const S* side, unsigned n,
                 bool wide) {
  switch (a) {
    case ChannelAssignment::kLeftSide:  // c0 = left, side -> right
      // Right is left minus side, computed in 64 bits and then cut back to 32.
      for (unsigned i = 0; i < n; ++i) c1[i] = int32_t(int64_t(c0[i]) - int64_t(side[i]));
      break;
    case ChannelAssignment::kSideRight:  // side -> left, c1 = right
      for (unsigned i = 0; i < n; ++i) c0[i] = int32_t(int64_t(side[i]) + int64_t(c1[i]));
      break;
    case ChannelAssignment::kMidSide:  // c0 = mid, side -> c1
      if (wide) {
        for (unsigned i = 0; i < n; ++i) {
          int64_t s = side[i];
          // This rebuilds the low bit that mid lost. Mid was (L+R)>>1 and side is L-R, and L+R and
          // L-R have the same parity. For example, L=5 and R=2 give mid 3 and side 3, so m = 6|1 =
          // 7, left = (7+3)>>1 = 5 and right = (7-3)>>1 = 2.
          int64_t m = int64_t(uint64_t(int64_t(c0[i])) << 1) | (s & 1);
          c0[i] = int32_t((m + s) >> 1);
          c1[i] = int32_t((m - s) >> 1);
        }
      } else {
        for (unsigned i = 0; i < n; ++i) {
          uint32_t s = uint32_t(side[i]);
          // This is the same formula in wrapping unsigned 32-bit arithmetic, which the caller
          // chooses only when bitsPerSample is at most 30. The cast back to int32_t comes before
          // the shift, so the shift is arithmetic and the sign is kept.
          uint32_t m = (uint32_t(c0[i]) << 1) | (s & 1);
          c0[i] = int32_t(m + s) >> 1;
          c1[i] = int32_t(m - s) >> 1;
        }
      }
      break;
    case ChannelAssignment::kIndependent:
      break;
  }
}

}  // namespace

FrameStatus FrameDecoder::decode(const uint8_t* p, size_t n, const FrameHeader& h,
                                 unsigned bitsPerSample, size_t* frameBytes) {
  // A header longer than the bytes given means the frame is cut, not broken.
  if (h.headerBytes > n) return FrameStatus::kTruncated;
  // These bounds also cap samples_ at 65536 * 8 entries.
  if (bitsPerSample < 4 || bitsPerSample > 32 || h.channels < 1 || h.channels > 8 ||
      h.blockSize < 1 || h.blockSize > 65536) {
    return FrameStatus::kInvalid;
  }
  const unsigned bs = h.blockSize;
  blockSize_ = bs;
  // Buffers only grow and are reused from frame to frame.
  if (samples_.size() < size_t(bs) * h.channels) samples_.resize(size_t(bs) * h.channels);

  // Which channel, if any, carries the side signal (one bit wider than the rest).
  int sideChannel = -1;
  if (h.assignment == ChannelAssignment::kLeftSide || h.assignment == ChannelAssignment::kMidSide) {
    sideChannel = 1;
  } else if (h.assignment == ChannelAssignment::kSideRight) {
    sideChannel = 0;
  }
  // Only a 32-bit stream's side channel can need 33 bits, which is more than int32_t holds.
  const bool wideSide = sideChannel >= 0 && bitsPerSample == 32;
  if (wideSide && wide_.size() < bs) {
    wide_.resize(bs);
    scratch_.resize(bs);
  }

  BitReader br(p + h.headerBytes, n - h.headerBytes);
  for (unsigned c = 0; c < h.channels; ++c) {
    int32_t* out = samples_.data() + size_t(c) * bs;
    bool ok;
    if (int(c) == sideChannel) {
      ok = wideSide ? DecodeWideSubframe(br, wide_.data(), scratch_.data(), bs, 33)
                    : DecodeSubframe(br, out, bs, bitsPerSample + 1);
    } else {
      ok = DecodeSubframe(br, out, bs, bitsPerSample);
    }
    // If the reader ran past the end, more bytes might complete the frame, so the frame counts as
    // truncated and not invalid.
    if (!ok) return br.overrun() ? FrameStatus::kTruncated : FrameStatus::kInvalid;
  }
  // The footer is a byte-aligned CRC-16, and length covers the header, the subframes and those 2
  // CRC bytes.
  br.alignToByte();
  uint32_t storedCrc = br.read(16);
  if (br.overrun()) return FrameStatus::kTruncated;
  size_t length = h.headerBytes + br.bytePosition();
  *frameBytes = length;
  if (Crc16(p, length - 2) != storedCrc) return FrameStatus::kCrcMismatch;

  if (sideChannel >= 0) {
    int32_t* c0 = samples_.data();
    int32_t* c1 = c0 + bs;
    const bool wide = bitsPerSample > 30;
    if (wideSide) {
      Decorrelate(h.assignment, c0, c1, wide_.data(), bs, wide);
    } else {
      // The narrow side channel was decoded in place, so it is passed as both an output and the
      // side input. Decorrelate reads side[i] before it writes that element.
      Decorrelate(h.assignment, c0, c1, sideChannel == 0 ? c0 : c1, bs, wide);
    }
  }
  return FrameStatus::kOk;
}

}  // namespace audiolib::flac
