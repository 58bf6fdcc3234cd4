// Output to a sound device through waveOut: a few blocks of about 50 ms each, queued
// ahead of the listener; the heard position is the device's own sample clock.
#pragma once
#include <windows.h>
// After windows.h, whose types it uses.
#include <mmsystem.h>

#include <memory>
#include <mutex>
#include <vector>

#include "audiolib/runtime/output_sink.h"

namespace audiolib {

class WaveOutSink : public OutputSink {
 public:
  // Null when the device does not open (no device, drivers off, rate refused); then
  // `refused`, when given, holds waveOut's error.
  static std::unique_ptr<WaveOutSink> Open(UINT device, int sampleRate, size_t blockFrames,
                                           int blocks, MMRESULT* refused = nullptr);
  ~WaveOutSink() override;

  size_t blockFrames() const override { return blockFrames_; }
  bool canWrite() override;
  void write(const int16_t* frames, size_t count) override;
  int64_t playedFrames() override;
  int64_t writtenFrames() override;
  void pause() override;
  void resume() override;
  void reset() override;
  void wait(int maxMs) override;

  // The device's playback volume (0..1), or a negative value when it cannot tell.
  static float DeviceVolume(UINT device);

  WaveOutSink(HWAVEOUT device, HANDLE event, size_t blockFrames, int blocks);

 private:
  int64_t deviceFramesLocked();
  WAVEHDR* freeHeaderLocked();

  HWAVEOUT device_;
  HANDLE event_;  // signalled by the device whenever a block is done
  const size_t blockFrames_;
  std::vector<std::vector<int16_t>> buffers_;
  std::vector<WAVEHDR> headers_;
  std::mutex mutex_;
  int64_t written_ = 0;
  int64_t clockAtReset_ = 0;  // device clock when written_ was last 0
  uint64_t lastClock_ = 0;    // for widening the device's 32-bit counter
  uint64_t clockHigh_ = 0;
  bool paused_ = false;
};

}  // namespace audiolib
