// Bytes held by a test, handed straight to an add-on's table the way bass.dll hands it a
// file: `LyrafenPluginSource source = {&bytes, &SizeOf, &ReadAt};`. Setting `failing` makes
// every read from then on copy nothing, as a file does when its drive is pulled.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "audiolib/plugin_abi.h"

namespace addontest {

struct Bytes {
  explicit Bytes(std::string bytes) : data(std::move(bytes)) {}
  std::string data;
  bool failing = false;
};

inline int64_t SizeOf(void* context) { return int64_t(static_cast<Bytes*>(context)->data.size()); }

inline size_t ReadAt(void* context, int64_t offset, void* buffer, size_t n) {
  const Bytes& b = *static_cast<Bytes*>(context);
  const std::string& d = b.data;
  if (b.failing || offset < 0 || size_t(offset) >= d.size()) return 0;
  n = std::min(n, d.size() - size_t(offset));
  std::memcpy(buffer, d.data() + offset, n);
  return n;
}

// Opens `file` through the table, plays a third of it, then makes its source fail: the
// stream is dead from then on. What was already decoded may still come out, never more than
// the rest of the stream (within a second: the length at opening may be an estimate); then
// reads give nothing and every seek fails, without harm.
inline void ExpectDeadOnceTheSourceFails(const LyrafenAudioPluginTable* t, Bytes* file) {
  LyrafenPluginSource source = {file, &SizeOf, &ReadAt};
  LyrafenPluginFormat format = {};
  void* d = t->open(&source, &format);
  ASSERT_TRUE(d);
  const int64_t length = format.lengthFrames;
  std::vector<float> block(size_t(1024) * size_t(format.channels));
  int64_t done = 0;
  while (done < length / 3) {
    const size_t n = t->read(d, block.data(), 1024);
    ASSERT_GT(n, 0u) << "at " << done;
    done += int64_t(n);
  }
  file->failing = true;
  for (size_t n; (n = t->read(d, block.data(), 1024)) > 0;) {
    done += int64_t(n);
    // No more than the stream holds; its length at opening may be an estimate.
    ASSERT_LE(done, length + format.sampleRate) << "the reads end";
  }
  for (int64_t target : {int64_t(0), length / 2, length / 3, int64_t(0), length}) {
    EXPECT_EQ(t->seek(d, target), 0) << "a seek to " << target << " of a dead stream";
    EXPECT_EQ(t->read(d, block.data(), 1024), 0u) << "after a seek to " << target;
  }
  t->close(d);
  file->failing = false;
}

}  // namespace addontest
