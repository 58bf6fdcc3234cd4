// A source over a part of a file on disk, read on demand.
#pragma once
#include <windows.h>

#include <memory>

#include "audiolib/decoder.h"

namespace audiolib {

class FileSource : public ByteSource {
 public:
  // The part from `offset` for `length` bytes (0: to the end). Null when the file cannot
  // be opened for reading (missing, a folder, locked) or the offset lies past its end.
  static std::shared_ptr<FileSource> Open(const char* ansiPath, int64_t offset, int64_t length);
  static std::shared_ptr<FileSource> Open(const wchar_t* path, int64_t offset, int64_t length);
  ~FileSource() override;

  int64_t size() const override { return length_; }
  size_t readAt(int64_t offset, void* buffer, size_t n) override;

  FileSource(HANDLE file, int64_t start, int64_t length)
      : file_(file), start_(start), length_(length) {}

 private:
  static std::shared_ptr<FileSource> FromHandle(HANDLE file, int64_t offset, int64_t length);
  HANDLE file_;
  int64_t start_;
  int64_t length_;
};

}  // namespace audiolib
