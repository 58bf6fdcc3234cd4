// The output used when no sound device opens: the samples go nowhere, but they are
// "heard" at the stream's rate by the real-time clock, so positions, the end of a track
// and the spectrum behave exactly as if they were played.
#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "audiolib/runtime/output_sink.h"

namespace audiolib {

class ClockSink : public OutputSink {
 public:
  ClockSink(int sampleRate, size_t blockFrames, int blocks);

  size_t blockFrames() const override { return blockFrames_; }
  bool canWrite() override;
  void write(const int16_t* frames, size_t count) override;
  int64_t playedFrames() override;
  int64_t writtenFrames() override;
  void pause() override;
  void resume() override;
  void reset() override;
  void wait(int maxMs) override;

 private:
  using Clock = std::chrono::steady_clock;
  int64_t playedLocked(Clock::time_point now) const;

  const int rate_;
  const size_t blockFrames_;
  const int blocks_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int64_t written_ = 0;
  int64_t playedAtMark_ = 0;  // heard frames at markTime_
  Clock::time_point markTime_;
  bool paused_ = false;
};

}  // namespace audiolib
