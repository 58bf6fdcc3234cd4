#include "audiolib/audio_tags.h"

#include <cstring>

#include "audiolib/byte_order.h"
#include "audiolib/byte_sources.h"

namespace audiolib {
namespace {

// The 28-bit "synchsafe" size of ID3v2 headers and footers: four bytes of 7 bits each.
bool SyncsafeSize(const uint8_t* p, int64_t* size) {
  if ((p[0] | p[1] | p[2] | p[3]) & 0x80) return false;
  *size = (int64_t(p[0]) << 21) | (p[1] << 14) | (p[2] << 7) | p[3];
  return true;
}

// ID3v2 header or footer: id, version and revision below 0xFF, then flags and size.
// `total` is the whole tag: header, body, and the footer the flags announce.
bool Id3v2Bytes(const uint8_t* p, const char* id, int64_t* total) {
  int64_t size;
  if (std::memcmp(p, id, 3) != 0 || p[3] == 0xFF || p[4] == 0xFF || !SyncsafeSize(p + 6, &size))
    return false;
  const bool footer = (p[5] & 0x10) != 0 || id[0] == '3';
  *total = 10 + size + (footer ? 10 : 0);
  return true;
}

}  // namespace

int64_t Id3v2TagBytes(ByteSource& source, int64_t offset) {
  uint8_t h[10];
  int64_t total;
  if (!ReadExact(source, offset, h, 10) || !Id3v2Bytes(h, "ID3", &total)) return 0;
  return total;
}

TrailingTags FindTrailingTags(ByteSource& source, int64_t audioStart) {
  TrailingTags t;
  int64_t end = source.size();
  if (end - audioStart >= kId3v1Bytes &&
      ReadExact(source, end - kId3v1Bytes, t.id3v1.data(), kId3v1Bytes) &&
      std::memcmp(t.id3v1.data(), "TAG", 3) == 0) {
    t.hasId3v1 = true;
    end -= kId3v1Bytes;
  }
  // APEv2 (often before ID3v1) and an appended ID3v2 tag, each at most once, either order.
  for (int round = 0; round < 2; ++round) {
    uint8_t f[32];
    if (!t.hasApe && end - audioStart >= 32 && ReadExact(source, end - 32, f, 32) &&
        std::memcmp(f, "APETAGEX", 8) == 0) {
      // The size counts the items and this footer; a header of 32 more bytes is flagged.
      const int64_t total = int64_t(LoadLE32(f + 12)) + ((LoadLE32(f + 20) >> 31) ? 32 : 0);
      if (total >= 32 && total <= end - audioStart) {
        t.hasApe = true;
        end -= total;
        continue;
      }
    }
    int64_t total;
    if (!t.hasId3v2 && end - audioStart >= 10 && ReadExact(source, end - 10, f, 10) &&
        Id3v2Bytes(f, "3DI", &total) && total <= end - audioStart) {
      t.hasId3v2 = true;
      end -= total;
      continue;
    }
    break;
  }
  t.audioEnd = end;
  return t;
}

}  // namespace audiolib
