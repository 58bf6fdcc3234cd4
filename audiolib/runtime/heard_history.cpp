/*
 * Keeps samples in a fixed ring, each at its place modulo the capacity. clear only resets the
 * count, because places at or past written_ already read as silence.
 */
#include "audiolib/runtime/heard_history.h"

namespace audiolib {

HeardHistory::HeardHistory(size_t capacity) : ring_(capacity > 0 ? capacity : 1, 0.0f) {}

void HeardHistory::append(const float* samples, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    ring_[static_cast<size_t>(written_ % static_cast<int64_t>(ring_.size()))] = samples[i];
    ++written_;
  }
}

void HeardHistory::clear() { written_ = 0; }

void HeardHistory::copyBefore(int64_t end, float* out, size_t count) const {
  const int64_t size = static_cast<int64_t>(ring_.size());
  // With capacity 4 and 10 written, places 6 to 9 are held, so copyBefore(10, out, 6) gives two
  // silences and then places 6 to 9.
  const int64_t oldest = written_ > size ? written_ - size : 0;
  int64_t place = end - static_cast<int64_t>(count);
  for (size_t i = 0; i < count; ++i, ++place) {
    out[i] =
        (place >= oldest && place < written_) ? ring_[static_cast<size_t>(place % size)] : 0.0f;
  }
}

}  // namespace audiolib
