/*
 * Exposes a byte range of a file, opened with read, write and delete sharing, as a ByteSource.
 * FromHandle checks the range against the file's size, closes the handle when it refuses, and
 * clips the length. readAt then reads only inside that window.
 */
#include "audiolib/runtime/file_source.h"

#include <algorithm>

namespace audiolib {

// Others may keep reading, writing or even renaming the file while it plays.
constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::shared_ptr<FileSource> FileSource::FromHandle(HANDLE file, int64_t offset, int64_t length) {
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file, &size) || offset < 0 || offset > size.QuadPart || length < 0) {
    CloseHandle(file);
    return nullptr;
  }
  int64_t available = size.QuadPart - offset;
  // A 1000-byte file opened at offset 200 gets 800 bytes, both for length 0 and for length 5000.
  int64_t part = length == 0 ? available : std::min(length, available);
  return std::make_shared<FileSource>(file, offset, part);
}

std::shared_ptr<FileSource> FileSource::Open(const char* ansiPath, int64_t offset, int64_t length) {
  if (ansiPath == nullptr || *ansiPath == '\0') return nullptr;
  return FromHandle(CreateFileA(ansiPath, GENERIC_READ, kShare, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr),
                    offset, length);
}

std::shared_ptr<FileSource> FileSource::Open(const wchar_t* path, int64_t offset, int64_t length) {
  if (path == nullptr || *path == L'\0') return nullptr;
  return FromHandle(CreateFileW(path, GENERIC_READ, kShare, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr),
                    offset, length);
}

FileSource::~FileSource() { CloseHandle(file_); }

size_t FileSource::readAt(int64_t offset, void* buffer, size_t n) {
  if (offset < 0 || offset >= length_) return 0;
  size_t total = 0;
  auto* out = static_cast<char*>(buffer);
  // Reads stop at the window's end, so 100 bytes asked for at offset length_-10 give at most 10.
  n = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(n), length_ - offset));
  while (total < n) {
    // Positioned reads: the worker and an opener never share a file pointer.
    OVERLAPPED at{};
    uint64_t where = static_cast<uint64_t>(start_ + offset) + total;
    at.Offset = static_cast<DWORD>(where);
    at.OffsetHigh = static_cast<DWORD>(where >> 32);
    // Each ReadFile asks for at most 16 MiB. A failed or empty read ends the loop and returns the
    // bytes read so far, so a short count can mean the read failed part way.
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(n - total, 1u << 24));
    DWORD got = 0;
    if (!ReadFile(file_, out + total, chunk, &got, &at) || got == 0) break;
    total += got;
  }
  return total;
}

}  // namespace audiolib
