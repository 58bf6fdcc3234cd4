// The mono samples a channel has queued for output, kept by their place in the output
// stream, so the spectrum can be taken from exactly what is being heard now rather than
// from what was decoded last (which runs up to a few blocks ahead).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace audiolib {

class HeardHistory {
 public:
  // `capacity` must cover everything queued ahead of the listener plus one window.
  explicit HeardHistory(size_t capacity);

  // Appends samples that follow the ones already held.
  void append(const float* samples, size_t count);
  // Forgets everything; the next sample appended has place 0.
  void clear();
  // Fills `out` with the `count` samples just before place `end`; places never written
  // (before the start, or already overwritten) read as silence.
  void copyBefore(int64_t end, float* out, size_t count) const;

  int64_t written() const { return written_; }

 private:
  std::vector<float> ring_;
  int64_t written_ = 0;
};

}  // namespace audiolib
