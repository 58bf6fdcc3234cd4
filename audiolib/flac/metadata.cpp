/*
 * Reads the metadata that comes before a FLAC stream's first frame through a ByteSource.
 * ReadMetadata skips an optional ID3v2 tag and checks the "fLaC" marker. It then walks the blocks
 * by their 4-byte headers (last flag, 7-bit type, 24-bit length), parses the first STREAMINFO of
 * 34 bytes or more and a seek table while no points are kept yet, and skips all others. audioStart
 * is kept after the last block accepted, so if the walk stops on a bad block it points at that
 * block's header.
 */
#include "audiolib/flac/metadata.h"

#include <algorithm>

namespace audiolib::flac {
namespace {

constexpr unsigned kStreamInfoType = 0;
constexpr unsigned kSeekTableType = 3;
constexpr unsigned kInvalidType = 127;
constexpr size_t kStreamInfoBytes = 34;
constexpr size_t kSeekPointBytes = 18;
constexpr uint64_t kPlaceholder = ~uint64_t(0);

uint64_t BigEndian(const uint8_t* p, int n) {
  uint64_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
  return v;
}

bool ReadExact(ByteSource& s, int64_t offset, void* buffer, size_t n) {
  return s.readAt(offset, buffer, n) == n;
}

// Size of an ID3v2 tag at `offset`, or 0 when there is none. Some tools put one in front
// of FLAC streams.
int64_t Id3v2Size(ByteSource& s, int64_t offset) {
  uint8_t h[10];
  if (!ReadExact(s, offset, h, sizeof h)) return 0;
  if (h[0] != 'I' || h[1] != 'D' || h[2] != '3') return 0;
  // Syncsafe size bytes never have the top bit set, so a set bit means the tag is not taken.
  if ((h[6] | h[7] | h[8] | h[9]) & 0x80) return 0;
  // Each size byte carries 7 bits. For example, 00 00 02 01 gives 2<<7|1 = 257, then 10 header
  // bytes are added, plus 10 more when there is a footer.
  int64_t size = (int64_t(h[6]) << 21) | (h[7] << 14) | (h[8] << 7) | h[9];
  bool footer = (h[5] & 0x10) != 0;
  return 10 + size + (footer ? 10 : 0);
}

StreamInfo ParseStreamInfo(const uint8_t* p) {
  StreamInfo si;
  si.minBlockSize = uint32_t(BigEndian(p, 2));
  si.maxBlockSize = uint32_t(BigEndian(p + 2, 2));
  si.minFrameSize = uint32_t(BigEndian(p + 4, 3));
  si.maxFrameSize = uint32_t(BigEndian(p + 7, 3));
  // The 64 bits hold 20 bits of rate, 3 bits of channels minus one, 5 bits of depth minus one and
  // 36 bits of total samples.
  uint64_t packed = BigEndian(p + 10, 8);
  si.sampleRate = uint32_t(packed >> 44);
  si.channels = uint32_t((packed >> 41) & 7) + 1;
  si.bitsPerSample = uint32_t((packed >> 36) & 31) + 1;
  si.totalSamples = packed & ((uint64_t(1) << 36) - 1);
  return si;
}

void ReadSeekTable(ByteSource& s, int64_t offset, uint32_t length, Metadata* m) {
  // Bytes after the last whole 18-byte point are ignored.
  size_t count = std::min<size_t>(length / kSeekPointBytes, kMaxSeekPoints);
  std::vector<uint8_t> raw(count * kSeekPointBytes);
  // If the read fails, seekPoints stays empty, so a later seek table can still be read.
  if (!ReadExact(s, offset, raw.data(), raw.size())) return;
  m->seekPoints.clear();
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = raw.data() + i * kSeekPointBytes;
    SeekPoint sp{BigEndian(p, 8), BigEndian(p + 8, 8)};
    if (sp.sample == kPlaceholder) continue;
    // Points must ascend; anything else is damage and is left out.
    if (!m->seekPoints.empty() &&
        (sp.sample <= m->seekPoints.back().sample || sp.offset < m->seekPoints.back().offset)) {
      continue;
    }
    m->seekPoints.push_back(sp);
  }
}

}  // namespace

Metadata ReadMetadata(ByteSource& source) {
  Metadata m;
  const int64_t size = source.size();
  int64_t pos = Id3v2Size(source, 0);
  // A tag that claims to run past the file is ignored, and the marker is looked for at offset 0.
  if (pos > size) pos = 0;
  m.audioStart = pos;

  uint8_t marker[4];
  if (!ReadExact(source, pos, marker, 4) || marker[0] != 'f' || marker[1] != 'L' ||
      marker[2] != 'a' || marker[3] != 'C') {
    return m;
  }
  m.hasMarker = true;
  pos += 4;
  m.audioStart = pos;

  // Each block moves on by at least its 4-byte header, so the walk ends.
  for (;;) {
    uint8_t h[4];
    if (!ReadExact(source, pos, h, 4)) break;
    bool last = (h[0] & 0x80) != 0;
    unsigned type = h[0] & 0x7F;
    uint32_t length = uint32_t(BigEndian(h + 1, 3));
    int64_t body = pos + 4;
    // A bad block stops the walk with audioStart still at its header.
    if (type == kInvalidType || body + int64_t(length) > size) break;
    // Only the first STREAMINFO that is long enough counts, and a shorter one is skipped.
    if (type == kStreamInfoType && !m.hasStreamInfo && length >= kStreamInfoBytes) {
      uint8_t si[kStreamInfoBytes];
      if (ReadExact(source, body, si, sizeof si)) {
        m.info = ParseStreamInfo(si);
        m.hasStreamInfo = true;
      }
    } else if (type == kSeekTableType && m.seekPoints.empty()) {
      ReadSeekTable(source, body, length, &m);
    }
    pos = body + length;
    m.audioStart = pos;
    if (last) break;
  }
  return m;
}

}  // namespace audiolib::flac
