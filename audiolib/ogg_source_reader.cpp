/*
 * Adapts a shared ByteSource to the stdio-like callbacks of vorbisfile and opusfile by keeping its
 * own byte position, which every read advances and Seek sets.
 */
#include "audiolib/ogg_source_reader.h"

#include <cstdio>
#include <cstring>
#include <limits>

#include "audiolib/byte_sources.h"

namespace audiolib {

bool StartsWithOggPage(ByteSource& source) {
  uint8_t magic[4];
  return ReadExact(source, 0, magic, 4) && std::memcmp(magic, "OggS", 4) == 0;
}

size_t OggSourceReader::Read(void* buffer, size_t size, size_t count, void* reader) {
  auto* r = static_cast<OggSourceReader*>(reader);
  // Rejects a size of zero and a size times count that would overflow size_t.
  if (size == 0 || count > std::numeric_limits<size_t>::max() / size) return 0;
  const size_t got = r->source_->readAt(r->position_, buffer, size * count);
  r->position_ += int64_t(got);
  return got / size;
}

int OggSourceReader::Seek(void* reader, int64_t offset, int whence) {
  auto* r = static_cast<OggSourceReader*>(reader);
  const int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? r->position_
                       : whence == SEEK_END ? r->source_->size()
                                            : -1;
  // Positions before the start, or past what int64 can hold, are refused; a position past the end
  // of the source is allowed.
  if (base < 0 || offset < -base || offset > std::numeric_limits<int64_t>::max() - base) return -1;
  r->position_ = base + offset;
  return 0;
}

long OggSourceReader::Tell(void* reader) {
  const int64_t p = static_cast<OggSourceReader*>(reader)->position_;
  // -1 when the position does not fit in a long.
  return p <= std::numeric_limits<long>::max() ? long(p) : -1;
}

int OggSourceReader::ReadBytes(void* reader, unsigned char* buffer, int n) {
  return n > 0 ? int(Read(buffer, 1, size_t(n), reader)) : 0;
}

int64_t OggSourceReader::TellInt64(void* reader) {
  return static_cast<OggSourceReader*>(reader)->position_;
}

}  // namespace audiolib
