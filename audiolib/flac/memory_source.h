// A ByteSource over bytes held in memory.
#pragma once
#include <algorithm>
#include <cstring>
#include <vector>

#include "audiolib/decoder.h"

namespace audiolib::flac {

class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  MemorySource(const uint8_t* data, size_t n) : bytes_(data, data + n) {}

  int64_t size() const override { return int64_t(bytes_.size()); }
  // Offsets outside the buffer give 0. Otherwise the read copies only the bytes that are left, so
  // a read near the end returns fewer than n.
  size_t readAt(int64_t offset, void* buffer, size_t n) override {
    if (offset < 0 || uint64_t(offset) >= bytes_.size()) return 0;
    n = std::min(n, bytes_.size() - size_t(offset));
    std::memcpy(buffer, bytes_.data() + offset, n);
    return n;
  }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace audiolib::flac
