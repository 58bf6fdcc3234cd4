// Bytes held by a test, handed straight to an add-on's table the way bass.dll hands it a
// file: `LyrafenPluginSource source = {&bytes, &SizeOf, &ReadAt};`.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "audiolib/plugin_abi.h"

namespace addontest {

struct Bytes {
  std::string data;
};

inline int64_t SizeOf(void* context) { return int64_t(static_cast<Bytes*>(context)->data.size()); }

inline size_t ReadAt(void* context, int64_t offset, void* buffer, size_t n) {
  const std::string& d = static_cast<Bytes*>(context)->data;
  if (offset < 0 || size_t(offset) >= d.size()) return 0;
  n = std::min(n, d.size() - size_t(offset));
  std::memcpy(buffer, d.data() + offset, n);
  return n;
}

}  // namespace addontest
