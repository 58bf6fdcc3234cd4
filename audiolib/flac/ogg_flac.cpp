#include "audiolib/flac/ogg_flac.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace audiolib::flac {
namespace {

// The unwrapped stream, owned.
class UnwrappedSource final : public ByteSource {
 public:
  explicit UnwrappedSource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  int64_t size() const override { return int64_t(bytes_.size()); }
  size_t readAt(int64_t offset, void* buffer, size_t n) override {
    if (offset < 0 || uint64_t(offset) >= bytes_.size()) return 0;
    n = std::min(n, bytes_.size() - size_t(offset));
    std::memcpy(buffer, bytes_.data() + offset, n);
    return n;
  }
  const uint8_t* contiguousBytes() const override { return bytes_.data(); }

 private:
  std::vector<uint8_t> bytes_;
};

uint32_t LoadLE32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The first packet: 0x7F "FLAC", mapping version, header count, then "fLaC" and STREAMINFO.
constexpr size_t kFirstPacketPrefix = 9;

}  // namespace

bool StartsAsOgg(ByteSource& source) {
  uint8_t magic[4];
  return source.readAt(0, magic, 4) == 4 && std::memcmp(magic, "OggS", 4) == 0;
}

std::shared_ptr<ByteSource> UnwrapOggFlac(ByteSource& source) {
  const int64_t size = source.size();
  // The first page's header and segment table, then the first packet's start: only when it
  // is FLAC's is the whole file read.
  uint8_t page[27 + 255];
  uint8_t prefix[kFirstPacketPrefix + 4];
  if (size < 27 || size > kMaxOggFlacBytes || source.readAt(0, page, 27) != 27 ||
      std::memcmp(page, "OggS", 4) != 0 || page[26] == 0 ||
      source.readAt(27, page + 27, page[26]) != page[26] ||
      source.readAt(27 + page[26], prefix, sizeof prefix) != sizeof prefix || prefix[0] != 0x7F ||
      std::memcmp(prefix + 1, "FLAC", 4) != 0 ||
      std::memcmp(prefix + kFirstPacketPrefix, "fLaC", 4) != 0) {
    return nullptr;
  }
  std::vector<uint8_t> file(static_cast<size_t>(size));
  if (source.readAt(0, file.data(), file.size()) != file.size()) return nullptr;
  const uint32_t serial = LoadLE32(file.data() + 14);
  std::vector<uint8_t> native;
  native.reserve(file.size());
  for (size_t at = 0; at + 27 <= file.size();) {
    const uint8_t* page = file.data() + at;
    if (std::memcmp(page, "OggS", 4) != 0 || page[4] != 0) break;
    const size_t segments = page[26];
    if (at + 27 + segments > file.size()) break;
    size_t body = 0;
    for (size_t s = 0; s < segments; ++s) body += page[27 + s];
    const size_t start = at + 27 + segments;
    if (start + body > file.size()) body = file.size() - start;  // a cut last page
    // Packets simply follow each other: FLAC frames find their own ends.
    if (LoadLE32(page + 14) == serial)
      native.insert(native.end(), file.begin() + ptrdiff_t(start),
                    file.begin() + ptrdiff_t(start + body));
    at = start + body;
  }
  if (native.size() < kFirstPacketPrefix + 4) return nullptr;
  native.erase(native.begin(), native.begin() + kFirstPacketPrefix);
  std::vector<uint8_t>().swap(file);
  return std::make_shared<UnwrappedSource>(std::move(native));
}

}  // namespace audiolib::flac
