// Decodes one whole FLAC frame (header already parsed) into per-channel 32-bit samples.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "audiolib/flac/frame_header.h"

namespace audiolib::flac {

enum class FrameStatus {
  kOk,
  kCrcMismatch,  // decoded to the end, but the frame's CRC-16 disagrees
  kInvalid,      // the data breaks the format
  kTruncated,    // the frame runs past the bytes given
};

class FrameDecoder {
 public:
  // `p` points at the frame's sync code, `n` bytes are readable; `bitsPerSample` (4..32) is
  // the header's depth or the stream's when the header defers to it. On kOk and kCrcMismatch
  // *frameBytes is the frame's full length. May throw std::bad_alloc.
  FrameStatus decode(const uint8_t* p, size_t n, const FrameHeader& header, unsigned bitsPerSample,
                     size_t* frameBytes);

  // Channel `c` of the last decoded frame, header.blockSize samples.
  const int32_t* channel(unsigned c) const { return samples_.data() + size_t(c) * blockSize_; }

 private:
  std::vector<int32_t> samples_;  // channel after channel
  std::vector<int64_t> wide_;     // a 33-bit side channel
  std::vector<int32_t> scratch_;
  unsigned blockSize_ = 0;
};

}  // namespace audiolib::flac
