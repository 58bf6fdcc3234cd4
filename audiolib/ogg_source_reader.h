// A ByteSource read as a stream by the Xiph libraries (vorbisfile, opusfile), through their
// read, seek and tell callbacks.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "audiolib/decoder.h"

namespace audiolib {

// Whether the source starts with an Ogg page: the cheap check before a library's own.
bool StartsWithOggPage(ByteSource& source);

class OggSourceReader {
 public:
  explicit OggSourceReader(std::shared_ptr<ByteSource> source) : source_(std::move(source)) {}

  // The callbacks; `reader` is the OggSourceReader. Seek follows fseek (whence SEEK_SET,
  // SEEK_CUR or SEEK_END) and returns 0, or -1 for a place before the start.
  static size_t Read(void* buffer, size_t size, size_t count, void* reader);
  static int Seek(void* reader, int64_t offset, int whence);
  static long Tell(void* reader);
  // opusfile's forms: a byte count and an int result, an int64 position.
  static int ReadBytes(void* reader, unsigned char* buffer, int n);
  static int64_t TellInt64(void* reader);

 private:
  std::shared_ptr<ByteSource> source_;
  int64_t position_ = 0;
};

}  // namespace audiolib
