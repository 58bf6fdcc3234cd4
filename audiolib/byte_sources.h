// The two kinds of ByteSource the library opens streams from: a file and a memory block.
#pragma once
#include <cstddef>
#include <memory>

#include "audiolib/decoder.h"

namespace audiolib {

// Opens the file named by `path` for reading. The path bytes go to the C runtime unchanged,
// so on Windows they are in the ANSI code page. nullptr when the file cannot be opened or
// is not a regular, seekable file. Its size is taken once, at opening.
std::shared_ptr<ByteSource> OpenFileSource(const char* path);

// A source over its own copy of `size` bytes at `data`; the caller may free them at once.
std::shared_ptr<ByteSource> CopyMemorySource(const void* data, size_t size);

// A source that reads `size` bytes at `data` in place, without copying: the caller keeps
// them alive and unchanged for as long as the source or any decoder over it exists.
std::shared_ptr<ByteSource> BorrowMemorySource(const void* data, size_t size);

// Reads exactly n bytes at `offset`; false when fewer are there.
inline bool ReadExact(ByteSource& source, int64_t offset, void* buffer, size_t n) {
  return offset >= 0 && source.readAt(offset, buffer, n) == n;
}

}  // namespace audiolib
