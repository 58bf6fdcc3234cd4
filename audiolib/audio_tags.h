// Finding the metadata tags around compressed audio: ID3v2 blocks before it, and ID3v1,
// APEv2 and appended ID3v2 blocks after it. Only their extent is read, plus ID3v1's bytes.
#pragma once
#include <array>
#include <cstdint>

#include "audiolib/decoder.h"

namespace audiolib {

constexpr int kId3v1Bytes = 128;

// Bytes taken by the ID3v2 tag starting at `offset` (header, body and footer), or 0 when
// none starts there.
int64_t Id3v2TagBytes(ByteSource& source, int64_t offset);

struct TrailingTags {
  int64_t audioEnd = 0;  // first byte after the audio: where the trailing tags begin
  bool hasId3v1 = false;
  bool hasApe = false;
  bool hasId3v2 = false;  // an ID3v2 tag with a footer, appended at the end
  std::array<char, kId3v1Bytes> id3v1{};
};

// Finds the tags at the end of the source, not reaching before `audioStart`.
TrailingTags FindTrailingTags(ByteSource& source, int64_t audioStart);

}  // namespace audiolib
