/*
 * Adapts a ByteSource to FFmpeg's custom I/O. Make allocates a read-only AVIOContext whose
 * callbacks receive this object as opaque. Read and Seek share position_ and both treat end_, the
 * end of the audio before any trailing tags, as the end, so FFmpeg never sees the tags.
 */
#include "audiolib/ffmpeg/avio_source.h"

#include <algorithm>
#include <cstdio>

#include "audiolib/audio_tags.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

namespace audiolib::ffmpeg {
namespace {
constexpr int kBufferSize = 64 * 1024;
}

std::unique_ptr<AvioSource> AvioSource::Make(std::shared_ptr<ByteSource> source) {
  if (source == nullptr) return nullptr;
  std::unique_ptr<AvioSource> io(new AvioSource(std::move(source)));
  // Tags after the audio are no part of the stream: a raw stream's parser would take them
  // for the rest of its last frame, and lose both.
  io->end_ = FindTrailingTags(*io->source_, 0).audioEnd;
  // The buffer comes from av_malloc because FFmpeg may free and replace it. For that reason the
  // destructor frees context_->buffer rather than this pointer.
  auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
  if (buffer == nullptr) return nullptr;
  io->context_ = avio_alloc_context(buffer, kBufferSize, 0, io.get(), &Read, nullptr, &Seek);
  if (io->context_ == nullptr) {
    av_free(buffer);
    return nullptr;
  }
  return io;
}

AvioSource::~AvioSource() {
  if (context_ != nullptr) {
    av_freep(&context_->buffer);
    avio_context_free(&context_);
  }
}

int AvioSource::Read(void* opaque, uint8_t* buffer, int size) {
  auto* self = static_cast<AvioSource*>(opaque);
  if (size <= 0) return 0;
  if (self->position_ >= self->end_) return AVERROR_EOF;
  size = int(std::min<int64_t>(size, self->end_ - self->position_));
  size_t got = self->source_->readAt(self->position_, buffer, size_t(size));
  if (got == 0) {
    // Comparing with the source's size rather than end_ tells a failed read apart from a normal
    // end.
    if (self->position_ < self->source_->size()) self->failed_ = true;
    return AVERROR_EOF;
  }
  if (got > size_t(size)) got = size_t(size);
  self->position_ += int64_t(got);
  return int(got);
}

int64_t AvioSource::Seek(void* opaque, int64_t offset, int whence) {
  auto* self = static_cast<AvioSource*>(opaque);
  const int64_t size = self->end_;
  switch (whence & ~AVSEEK_FORCE) {
    // AVSEEK_SIZE asks for the size without moving, and end_ is reported as that size.
    case AVSEEK_SIZE:
      return size;
    case SEEK_SET:
      break;
    case SEEK_CUR:
      // A sum that would overflow int64 is refused instead of wrapping.
      if (__builtin_add_overflow(offset, self->position_, &offset)) return AVERROR(EINVAL);
      break;
    case SEEK_END:
      if (__builtin_add_overflow(offset, size, &offset)) return AVERROR(EINVAL);
      break;
    default:
      return AVERROR(EINVAL);
  }
  // Negative positions are refused. A position past end_ is kept, and the next Read returns
  // AVERROR_EOF.
  if (offset < 0) return AVERROR(EINVAL);
  self->position_ = offset;
  return offset;
}

}  // namespace audiolib::ffmpeg
