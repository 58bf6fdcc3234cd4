// What a FLAC file says about itself before its first frame: STREAMINFO and SEEKTABLE.
// Every other block (tags, pictures, padding, cue sheets...) is skipped by its length.
#pragma once
#include <cstdint>
#include <vector>

#include "audiolib/decoder.h"

namespace audiolib::flac {

struct StreamInfo {
  uint32_t minBlockSize = 0;
  uint32_t maxBlockSize = 0;
  uint32_t minFrameSize = 0;  // 0 = unknown
  uint32_t maxFrameSize = 0;  // 0 = unknown
  uint32_t sampleRate = 0;
  uint32_t channels = 0;
  uint32_t bitsPerSample = 0;
  uint64_t totalSamples = 0;  // 0 = unknown
};

struct SeekPoint {
  uint64_t sample = 0;
  uint64_t offset = 0;  // bytes from the first frame
};

struct Metadata {
  bool hasMarker = false;  // the stream starts with "fLaC" (after an optional ID3v2 tag)
  bool hasStreamInfo = false;
  StreamInfo info;
  std::vector<SeekPoint> seekPoints;  // ascending; placeholders dropped
  int64_t audioStart = 0;             // where the first frame is expected
};

// Seek tables are read only up to this many points, so a huge one cannot exhaust memory.
constexpr size_t kMaxSeekPoints = 65536;

// Reads the metadata blocks. A stream without the marker gets hasMarker = false and
// audioStart at its beginning (or after its ID3v2 tag): it may still be raw frames.
// A block that runs past the end or has the invalid type ends the walk there.
Metadata ReadMetadata(ByteSource& source);

}  // namespace audiolib::flac
