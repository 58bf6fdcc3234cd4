/*
 * Plays 16-bit stereo on a waveOut device through a fixed ring of prepared blocks, each owned by a
 * WAVEHDR whose WHDR_DONE flag marks it free to fill. write copies frames into a free block and
 * queues it. The device sets WHDR_DONE again and signals the event when it finishes a block, which
 * wakes wait. The heard position is the device's sample clock, widened past 32 bits and measured
 * from its value at the last reset, then clamped to the frames written. All state apart from the
 * event is kept under mutex_.
 */
#include "audiolib/runtime/waveout_sink.h"

#include <algorithm>
#include <cstring>

#include "audiolib/runtime/stereo_pcm.h"

namespace audiolib {

std::unique_ptr<WaveOutSink> WaveOutSink::Open(UINT device, int sampleRate, size_t blockFrames,
                                               int blocks, MMRESULT* refused) {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = kOutputChannels;
  format.nSamplesPerSec = static_cast<DWORD>(sampleRate);
  format.wBitsPerSample = 16;
  format.nBlockAlign = kBytesPerFrame;
  format.nAvgBytesPerSec = format.nSamplesPerSec * kBytesPerFrame;
  // Auto-reset (second argument FALSE), so each signal wakes a single wait. waveOutOpen is given
  // it with CALLBACK_EVENT, so the device signals it as blocks complete.
  HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  if (event == nullptr) {
    if (refused != nullptr) *refused = MMSYSERR_NOMEM;
    return nullptr;
  }
  HWAVEOUT handle = nullptr;
  const MMRESULT opened =
      waveOutOpen(&handle, device, &format, reinterpret_cast<DWORD_PTR>(event), 0, CALLBACK_EVENT);
  if (opened != MMSYSERR_NOERROR) {
    if (refused != nullptr) *refused = opened;
    CloseHandle(event);
    return nullptr;
  }
  return std::make_unique<WaveOutSink>(handle, event, blockFrames, blocks);
}

WaveOutSink::WaveOutSink(HWAVEOUT device, HANDLE event, size_t blockFrames, int blocks)
    : device_(device), event_(event), blockFrames_(blockFrames) {
  // Each header's lpData points into buffers_[i], so neither vector may be resized after this.
  buffers_.resize(static_cast<size_t>(blocks));
  headers_.resize(static_cast<size_t>(blocks));
  for (size_t i = 0; i < headers_.size(); ++i) {
    buffers_[i].resize(blockFrames * kOutputChannels);
    WAVEHDR& header = headers_[i];
    std::memset(&header, 0, sizeof header);
    header.lpData = reinterpret_cast<LPSTR>(buffers_[i].data());
    header.dwBufferLength = static_cast<DWORD>(blockFrames * kBytesPerFrame);
    waveOutPrepareHeader(device_, &header, sizeof header);
    // Prepared blocks start marked done, so freeHeaderLocked finds every one free before the first
    // write.
    header.dwFlags |= WHDR_DONE;  // free to fill
  }
}

WaveOutSink::~WaveOutSink() {
  waveOutReset(device_);
  for (WAVEHDR& header : headers_) waveOutUnprepareHeader(device_, &header, sizeof header);
  waveOutClose(device_);
  CloseHandle(event_);
}

WAVEHDR* WaveOutSink::freeHeaderLocked() {
  for (WAVEHDR& header : headers_) {
    if (header.dwFlags & WHDR_DONE) return &header;
  }
  return nullptr;
}

bool WaveOutSink::canWrite() {
  std::lock_guard<std::mutex> lock(mutex_);
  return freeHeaderLocked() != nullptr;
}

void WaveOutSink::write(const int16_t* frames, size_t count) {
  std::lock_guard<std::mutex> lock(mutex_);
  WAVEHDR* header = freeHeaderLocked();
  if (header == nullptr) return;
  // dwBufferLength follows the real count, so a short final block plays only its own frames.
  count = std::min(count, blockFrames_);
  std::memcpy(header->lpData, frames, count * kBytesPerFrame);
  header->dwBufferLength = static_cast<DWORD>(count * kBytesPerFrame);
  // Done is cleared before the hand-off and set again if waveOutWrite fails, so a refused block
  // returns to the free pool.
  header->dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
  if (waveOutWrite(device_, header, sizeof *header) != MMSYSERR_NOERROR) {
    header->dwFlags |= WHDR_DONE;
    return;
  }
  written_ += static_cast<int64_t>(count);
}

// The device's sample clock, widened past its 32-bit wrap.
int64_t WaveOutSink::deviceFramesLocked() {
  MMTIME time{};
  time.wType = TIME_SAMPLES;
  if (waveOutGetPosition(device_, &time, sizeof time) != MMSYSERR_NOERROR) {
    // On failure, returns the last widened value. clockHigh_ is a multiple of 2^32 and lastClock_
    // is below it, so the OR equals their sum.
    return static_cast<int64_t>(clockHigh_ | lastClock_);
  }
  // A driver may answer in bytes even when samples were asked for; four bytes make one frame.
  uint64_t now = time.wType == TIME_BYTES ? time.u.cb / kBytesPerFrame : time.u.sample;
  // A drop of more than half the 32-bit range counts as a wrap, not a step back. For example, last
  // 0xFFFFFF00 and now 0x100 gives 0x100000100.
  if (now < lastClock_ && lastClock_ - now > 0x80000000ull) clockHigh_ += 0x100000000ull;
  lastClock_ = now;
  return static_cast<int64_t>(clockHigh_ + now);
}

int64_t WaveOutSink::playedFrames() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Every block handed back means everything written was played, even on a driver whose
  // clock stops a little short: a track must always reach its end.
  bool allDone = true;
  for (const WAVEHDR& header : headers_) allDone = allDone && (header.dwFlags & WHDR_DONE);
  if (allDone) return written_;
  int64_t heard = deviceFramesLocked() - clockAtReset_;
  return std::clamp<int64_t>(heard, 0, written_);
}

int64_t WaveOutSink::writtenFrames() {
  std::lock_guard<std::mutex> lock(mutex_);
  return written_;
}

void WaveOutSink::pause() {
  std::lock_guard<std::mutex> lock(mutex_);
  paused_ = true;
  waveOutPause(device_);
}

void WaveOutSink::resume() {
  std::lock_guard<std::mutex> lock(mutex_);
  paused_ = false;
  waveOutRestart(device_);
}

void WaveOutSink::reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  waveOutReset(device_);
  // The device normally zeroes its clock on reset; measuring from wherever it now stands
  // keeps positions right on drivers that do not.
  lastClock_ = 0;
  clockHigh_ = 0;
  // The widening state is cleared first, so this reading starts a fresh count that later positions
  // subtract.
  clockAtReset_ = deviceFramesLocked();
  written_ = 0;
  // Pause is applied again so a paused sink stays paused across the reset, as OutputSink promises.
  if (paused_) waveOutPause(device_);
  // Every block is free after the reset, so any thread in wait is woken to refill at once.
  SetEvent(event_);
}

void WaveOutSink::wait(int maxMs) {
  // A non-positive maxMs still waits up to 1 ms, so a polling loop yields the CPU.
  WaitForSingleObject(event_, static_cast<DWORD>(maxMs > 0 ? maxMs : 1));
}

float WaveOutSink::DeviceVolume(UINT device) {
  DWORD volume = 0;
  if (waveOutGetVolume(reinterpret_cast<HWAVEOUT>(static_cast<UINT_PTR>(device)), &volume) !=
      MMSYSERR_NOERROR) {
    return -1.0f;
  }
  // Low word left, high word right; report the louder side.
  DWORD left = volume & 0xFFFF, right = volume >> 16;
  // For example, 0xFFFF on either side gives 1.0.
  return static_cast<float>(std::max(left, right)) / 65535.0f;
}

}  // namespace audiolib
