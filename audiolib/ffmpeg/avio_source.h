// A ByteSource seen by FFmpeg as an I/O context, so files and memory blocks are read through
// the library's own sources and never opened by FFmpeg itself. It ends where the audio
// does, before any ID3v1 or APEv2 tag at the end of the source.
#pragma once
#include <cstdint>
#include <memory>

#include "audiolib/decoder.h"

struct AVIOContext;

namespace audiolib::ffmpeg {

class AvioSource {
 public:
  // nullptr when memory runs out.
  static std::unique_ptr<AvioSource> Make(std::shared_ptr<ByteSource> source);
  ~AvioSource();
  AvioSource(const AvioSource&) = delete;
  AvioSource& operator=(const AvioSource&) = delete;

  AVIOContext* context() const { return context_; }
  const std::shared_ptr<ByteSource>& source() const { return source_; }
  // Whether a read inside the source's size gave nothing: the source has failed (a drive
  // pulled, a file cut short while it plays), not ended.
  bool failed() const { return failed_; }

 private:
  explicit AvioSource(std::shared_ptr<ByteSource> source) : source_(std::move(source)) {}
  static int Read(void* opaque, uint8_t* buffer, int size);
  static int64_t Seek(void* opaque, int64_t offset, int whence);

  std::shared_ptr<ByteSource> source_;
  AVIOContext* context_ = nullptr;
  int64_t position_ = 0;
  int64_t end_ = 0;
  bool failed_ = false;
};

}  // namespace audiolib::ffmpeg
