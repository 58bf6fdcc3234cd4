/*
 * Pretends to play. Written frames are counted, and the frames heard are worked out from the
 * steady clock at the stream's rate. That count starts from the last mark (the frames heard at a
 * time point) and is capped by what was written. Pause freezes the mark, while resume and reset
 * restart it from now. canWrite and wait pace the writer so it stays at most `blocks` blocks
 * ahead. One mutex guards every field.
 */
#include "audiolib/runtime/clock_sink.h"

#include <algorithm>

namespace audiolib {

// Bad arguments fall back to 44100 Hz, one-frame blocks and two blocks. That keeps rate_, and the
// room worked out in wait, above zero for the divisions and waits that use them.
ClockSink::ClockSink(int sampleRate, size_t blockFrames, int blocks)
    : rate_(sampleRate > 0 ? sampleRate : 44100),
      blockFrames_(blockFrames > 0 ? blockFrames : 1),
      blocks_(blocks > 1 ? blocks : 2),
      markTime_(Clock::now()) {}

int64_t ClockSink::playedLocked(Clock::time_point now) const {
  if (paused_) return std::min(playedAtMark_, written_);
  auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(now - markTime_).count();
  int64_t heard = playedAtMark_ + elapsed * rate_ / 1000000;
  return std::min(heard, written_);
}

bool ClockSink::canWrite() {
  std::lock_guard<std::mutex> lock(mutex_);
  int64_t queued = written_ - playedLocked(Clock::now());
  return queued + static_cast<int64_t>(blockFrames_) <=
         static_cast<int64_t>(blockFrames_) * blocks_;
}

void ClockSink::write(const int16_t*, size_t count) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto now = Clock::now();
  // A queue that ran dry (or was never started) starts hearing the new block from now,
  // not from when it ran out.
  int64_t heard = playedLocked(now);
  if (heard >= written_) {
    playedAtMark_ = written_;
    markTime_ = now;
  }
  written_ += static_cast<int64_t>(count);
}

int64_t ClockSink::playedFrames() {
  std::lock_guard<std::mutex> lock(mutex_);
  return playedLocked(Clock::now());
}

int64_t ClockSink::writtenFrames() {
  std::lock_guard<std::mutex> lock(mutex_);
  return written_;
}

void ClockSink::pause() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (paused_) return;
  playedAtMark_ = playedLocked(Clock::now());
  paused_ = true;
}

void ClockSink::resume() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!paused_) return;
    paused_ = false;
    markTime_ = Clock::now();
  }
  changed_.notify_all();
}

void ClockSink::reset() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    written_ = 0;
    playedAtMark_ = 0;
    markTime_ = Clock::now();
  }
  changed_.notify_all();
}

void ClockSink::wait(int maxMs) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto now = Clock::now();
  int64_t queued = written_ - playedLocked(now);
  // Wake when a block's room frees up, or when the last queued frame has been heard.
  int64_t room = static_cast<int64_t>(blockFrames_) * (blocks_ - 1);
  // With four blocks of 2205 frames, room is 6615 frames. A queue of 8000 frames wakes once the
  // 1385 beyond room are heard: 1385*1000/44100+1 = 32 ms. A queue below room waits for its whole
  // length instead.
  int64_t frames = queued > room ? queued - room : queued;
  int64_t limit = maxMs > 0 ? maxMs : 1;
  int64_t ms = paused_ ? limit : std::clamp<int64_t>(frames * 1000 / rate_ + 1, 1, limit);
  changed_.wait_for(lock, std::chrono::milliseconds(ms));
}

}  // namespace audiolib
