// The header that starts every FLAC audio frame.
#pragma once
#include <cstddef>
#include <cstdint>

namespace audiolib::flac {

enum class ChannelAssignment : uint8_t { kIndependent, kLeftSide, kSideRight, kMidSide };

struct FrameHeader {
  uint32_t blockSize = 0;      // 1..65536
  uint32_t sampleRate = 0;     // Hz; 0 = the stream's (STREAMINFO) rate
  uint32_t bitsPerSample = 0;  // 0 = the stream's (STREAMINFO) depth
  uint32_t channels = 0;       // 1..8
  ChannelAssignment assignment = ChannelAssignment::kIndependent;
  bool variableBlockSize = false;
  uint64_t number = 0;     // first sample number (variable) or frame number (fixed)
  size_t headerBytes = 0;  // including the CRC-8
};

// Longest possible header: sync, 2 code bytes, 7-byte number, 2 + 2 extension bytes, CRC-8.
constexpr size_t kMaxFrameHeaderBytes = 16;

enum class HeaderStatus { kOk, kInvalid, kTruncated };

// Parses and checks (reserved values, CRC-8) the header at `p`, of which `n` bytes are there.
HeaderStatus ParseFrameHeader(const uint8_t* p, size_t n, FrameHeader* header);

// True when p[0..1] hold the 15 fixed bits a frame starts with.
inline bool IsFrameSync(const uint8_t* p) { return p[0] == 0xFF && (p[1] & 0xFE) == 0xF8; }

}  // namespace audiolib::flac
