#include "audiolib/wrapped_module.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace audiolib {
namespace {

constexpr uint8_t kGzipMagic[] = {0x1F, 0x8B, 0x08};  // with the one method gzip defines
constexpr uint8_t kZipLocalMagic[] = {'P', 'K', 3, 4};
constexpr uint32_t kZipEndMagic = 0x06054B50;
constexpr uint32_t kZipCentralMagic = 0x02014B50;
constexpr uint32_t kZipLocalMagicValue = 0x04034B50;
constexpr size_t kZipEndSize = 22;
constexpr size_t kZipCentralSize = 46;
constexpr size_t kZipLocalSize = 30;

uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) { return uint32_t(U16(p)) | uint32_t(U16(p + 2)) << 16; }

// Inflates `in` (windowBits as zlib takes them) to its end, never past `maxBytes`.
bool Inflate(const uint8_t* in, size_t size, int windowBits, size_t maxBytes,
             std::vector<uint8_t>* out) {
  z_stream zs{};
  if (inflateInit2(&zs, windowBits) != Z_OK) return false;
  out->clear();
  int rc = Z_OK;
  size_t fed = 0;
  while (rc == Z_OK) {
    if (zs.avail_in == 0 && fed < size) {
      zs.next_in = const_cast<Bytef*>(in + fed);
      zs.avail_in = uInt(std::min<size_t>(size - fed, 1u << 30));
      fed += zs.avail_in;
    }
    const size_t done = out->size();
    if (done > maxBytes) break;
    const size_t room = std::min<size_t>(std::max<size_t>(done, 64 << 10), maxBytes + 1 - done);
    out->resize(done + room);
    zs.next_out = out->data() + done;
    zs.avail_out = uInt(room);
    rc = inflate(&zs, Z_NO_FLUSH);
    out->resize(done + room - zs.avail_out);
    // Input used up without the stream's end: it was cut short.
    if (rc == Z_BUF_ERROR || (rc == Z_OK && zs.avail_in == 0 && fed == size && zs.avail_out)) break;
  }
  inflateEnd(&zs);
  return rc == Z_STREAM_END && out->size() <= maxBytes;
}

bool UnwrapZip(const uint8_t* bytes, size_t size, size_t maxBytes, std::vector<uint8_t>* out) {
  if (size < kZipEndSize) return false;
  // The end record, found from the back: an archive comment (up to 64 KiB) may follow it.
  const size_t lowest = size - std::min(size, kZipEndSize + 0xFFFF);
  size_t end = size - kZipEndSize + 1;
  do {
    --end;
  } while (end > lowest && U32(bytes + end) != kZipEndMagic);
  if (U32(bytes + end) != kZipEndMagic) return false;
  const size_t entries = U16(bytes + end + 10);
  size_t at = U32(bytes + end + 16);  // the central directory
  for (size_t i = 0; i < entries; ++i) {
    if (at > end || end - at < kZipCentralSize || U32(bytes + at) != kZipCentralMagic) {
      return false;
    }
    const uint8_t* entry = bytes + at;
    const uint16_t flags = U16(entry + 8), method = U16(entry + 10);
    const uint32_t crc = U32(entry + 16), packed = U32(entry + 20), unpacked = U32(entry + 24);
    const size_t nameLength = U16(entry + 28);
    const size_t skip = kZipCentralSize + nameLength + U16(entry + 30) + U16(entry + 32);
    const size_t local = U32(entry + 42);
    if (end - at < skip) return false;
    at += skip;
    // Folders and empty files are passed over; the module is the first file with content.
    const bool folder = nameLength > 0 && entry[kZipCentralSize + nameLength - 1] == '/';
    if (folder || unpacked == 0) continue;
    // Encrypted, ZIP64 (sizes in an extra field) and methods other than stored and deflated
    // are not read.
    if ((flags & 1) || packed == 0xFFFFFFFF || unpacked == 0xFFFFFFFF) return false;
    if (method != 0 && method != 8) return false;
    if (unpacked > maxBytes) return false;
    if (local > size || size - local < kZipLocalSize || U32(bytes + local) != kZipLocalMagicValue)
      return false;
    const size_t data = local + kZipLocalSize + U16(bytes + local + 26) + U16(bytes + local + 28);
    if (data > size || size - data < packed) return false;
    if (method == 0) {
      if (packed != unpacked) return false;
      out->assign(bytes + data, bytes + data + packed);
    } else if (!Inflate(bytes + data, packed, -MAX_WBITS, unpacked, out) ||
               out->size() != unpacked) {
      return false;
    }
    return crc32(0, out->data(), uInt(out->size())) == crc;
  }
  return false;
}

}  // namespace

bool IsWrappedModule(const uint8_t* head, size_t size) {
  return (size >= sizeof kGzipMagic && std::memcmp(head, kGzipMagic, sizeof kGzipMagic) == 0) ||
         (size >= sizeof kZipLocalMagic &&
          std::memcmp(head, kZipLocalMagic, sizeof kZipLocalMagic) == 0);
}

bool UnwrapModule(const uint8_t* bytes, size_t size, size_t maxBytes, std::vector<uint8_t>* out) {
  out->clear();
  if (size >= sizeof kGzipMagic && std::memcmp(bytes, kGzipMagic, sizeof kGzipMagic) == 0) {
    // 16 + the largest window: a gzip stream, its header, CRC and length checked by zlib.
    return Inflate(bytes, size, 16 + MAX_WBITS, maxBytes, out);
  }
  if (size >= sizeof kZipLocalMagic &&
      std::memcmp(bytes, kZipLocalMagic, sizeof kZipLocalMagic) == 0) {
    return UnwrapZip(bytes, size, maxBytes, out);
  }
  return false;
}

}  // namespace audiolib
