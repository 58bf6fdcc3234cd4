/*
 * Implements the two ByteSource kinds. One is a C FILE whose single read position is shared and
 * guarded by a mutex; the other is a memory block, either owned as a vector or borrowed as a
 * pointer. OpenFileSource measures the file once and checks that it seeks and yields a byte before
 * wrapping it. The memory factories turn a null pointer into an empty source.
 */
#include "audiolib/byte_sources.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

namespace audiolib {
namespace {

// 64-bit positions on every C runtime: MSVCRT's ftell is 32-bit.
int SeekTo(std::FILE* f, int64_t offset, int whence) {
#ifdef _WIN32
  return _fseeki64(f, offset, whence);
#else
  return fseeko(f, static_cast<off_t>(offset), whence);
#endif
}

int64_t Tell(std::FILE* f) {
#ifdef _WIN32
  return _ftelli64(f);
#else
  return ftello(f);
#endif
}

class FileSource : public ByteSource {
 public:
  FileSource(std::FILE* file, int64_t size) : file_(file), size_(size) {}
  ~FileSource() override { std::fclose(file_); }

  int64_t size() const override { return size_; }

  size_t readAt(int64_t offset, void* buffer, size_t n) override {
    // Reads at or past the size give 0, and n is clipped to what the size allows: with size 10,
    // offset 8 and n 5, two bytes are read.
    if (offset < 0 || offset >= size_ || n == 0) return 0;
    if (static_cast<uint64_t>(size_ - offset) < n) n = static_cast<size_t>(size_ - offset);
    // One FILE position is shared; a source may be read from more than one thread.
    std::lock_guard<std::mutex> lock(mutex_);
    // Sequential reads skip the seek because position_ already matches. A position_ of -1 never
    // matches, which forces a seek after any failure.
    if (offset != position_) {
      if (SeekTo(file_, offset, SEEK_SET) != 0) {
        position_ = -1;
        return 0;
      }
      position_ = offset;
    }
    size_t got = std::fread(buffer, 1, n, file_);
    if (got < n) {
      // The file shrank or failed: forget the position so the next read seeks again.
      std::clearerr(file_);
      position_ = -1;
    } else {
      position_ += static_cast<int64_t>(got);
    }
    return got;
  }

 private:
  std::FILE* file_;
  int64_t size_;
  int64_t position_ = 0;
  std::mutex mutex_;
};

class MemorySource : public ByteSource {
 public:
  MemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  // copy_ is declared before data_, so it is built first, and data_ then points into the moved
  // vector's own buffer.
  explicit MemorySource(std::vector<uint8_t> copy)
      : copy_(std::move(copy)), data_(copy_.data()), size_(copy_.size()) {}

  int64_t size() const override { return static_cast<int64_t>(size_); }

  size_t readAt(int64_t offset, void* buffer, size_t n) override {
    if (offset < 0 || static_cast<uint64_t>(offset) >= size_ || n == 0) return 0;
    size_t at = static_cast<size_t>(offset);
    if (size_ - at < n) n = size_ - at;
    std::memcpy(buffer, data_ + at, n);
    return n;
  }

  const uint8_t* contiguousBytes() const override { return size_ ? data_ : nullptr; }

 private:
  std::vector<uint8_t> copy_;
  const uint8_t* data_;
  size_t size_;
};

}  // namespace

std::shared_ptr<ByteSource> OpenFileSource(const char* path) {
  if (path == nullptr || *path == '\0') return nullptr;
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return nullptr;
  int64_t size = -1;
  if (SeekTo(f, 0, SEEK_END) == 0) size = Tell(f);
  // A folder opens on some C runtimes but cannot be measured or read; a pipe cannot seek.
  unsigned char probe;
  // The one-byte read catches a folder that opens and measures but cannot be read. An empty file
  // skips the probe.
  if (size < 0 || SeekTo(f, 0, SEEK_SET) != 0 || (size > 0 && std::fread(&probe, 1, 1, f) != 1)) {
    std::fclose(f);
    return nullptr;
  }
  // FileSource starts with position_ 0, so the FILE must be back at the start after the probe.
  if (SeekTo(f, 0, SEEK_SET) != 0) {
    std::fclose(f);
    return nullptr;
  }
  return std::make_shared<FileSource>(f, size);
}

std::shared_ptr<ByteSource> CopyMemorySource(const void* data, size_t size) {
  // A null pointer with a nonzero size becomes an empty source instead of a copy from null.
  if (data == nullptr) size = 0;
  const auto* bytes = static_cast<const uint8_t*>(data);
  return std::make_shared<MemorySource>(std::vector<uint8_t>(bytes, bytes + size));
}

std::shared_ptr<ByteSource> BorrowMemorySource(const void* data, size_t size) {
  if (data == nullptr) size = 0;
  return std::make_shared<MemorySource>(static_cast<const uint8_t*>(data), size);
}

}  // namespace audiolib
