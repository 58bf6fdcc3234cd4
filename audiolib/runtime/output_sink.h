// Where a channel's 16-bit stereo samples go: a sound device, or the clock-paced silence
// used when no device can be opened. Every call is safe from any thread.
#pragma once
#include <cstddef>
#include <cstdint>

namespace audiolib {

class OutputSink {
 public:
  virtual ~OutputSink() = default;
  // The most frames one write may carry (about 50 ms).
  virtual size_t blockFrames() const = 0;
  // True when another block can be queued without waiting.
  virtual bool canWrite() = 0;
  // Queues `count` (<= blockFrames) stereo frames; playback starts unless paused.
  virtual void write(const int16_t* frames, size_t count) = 0;
  // Frames the listener has heard since the last reset (never more than written).
  virtual int64_t playedFrames() = 0;
  virtual int64_t writtenFrames() = 0;
  // Pause freezes the heard position; resume carries on from it.
  virtual void pause() = 0;
  virtual void resume() = 0;
  // Drops everything queued; heard and written go back to 0. Pause state is kept.
  virtual void reset() = 0;
  // Sleeps until a block may have finished, at most `maxMs` milliseconds.
  virtual void wait(int maxMs) = 0;
};

}  // namespace audiolib
