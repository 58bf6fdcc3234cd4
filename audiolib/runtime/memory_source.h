// A source over the library's own copy of a caller's memory block, so the caller may
// free or reuse its block while the stream lives.
#pragma once
#include <algorithm>
#include <cstring>
#include <vector>

#include "audiolib/decoder.h"

namespace audiolib {

class MemorySource : public ByteSource {
 public:
  MemorySource(const void* data, size_t size)
      : bytes_(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size) {}
  int64_t size() const override { return static_cast<int64_t>(bytes_.size()); }
  size_t readAt(int64_t offset, void* buffer, size_t n) override {
    if (offset < 0 || offset >= size()) return 0;
    size_t count = std::min(n, bytes_.size() - static_cast<size_t>(offset));
    std::memcpy(buffer, bytes_.data() + offset, count);
    return count;
  }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace audiolib
