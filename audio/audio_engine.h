// The program's only road to sound: every call to the audio library passes through the
// one AudioEngine, `Engine`. It holds no state: callers keep the stream handle (the
// playback state, state/now_playing.h) and pass it in; the spectrum display keeps its own
// bars and asks here for the FFT.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "state/playback_state.h"

class AudioEngine {
 public:
  AudioEngine();

  // The operations the player uses, in the order of the class's method table. Results
  // that are the library's success or failure are true or false; a stream's state is the
  // program's own StreamState.
  ~AudioEngine();                         // 0: no library call
  AudioEngine(const AudioEngine& other);  // 1: nothing to copy
  void LoadPlugins();                     // 2
  bool Init(int device = -1, int frequency = 44100, int flags = 0, int window = 0);  // 3
  bool Free();                                                                       // 4
  // 5: a stream from the path, else the data, else the url; 0 on failure.
  uint32_t OpenStream(const std::string& path = std::string(),
                      const std::vector<uint8_t>& data = std::vector<uint8_t>(),
                      const std::string& url = std::string(), int offset = 0);
  bool Play(uint32_t handle, int restart = 1);              // 6
  bool Pause(uint32_t handle);                              // 7
  bool Stop(uint32_t handle);                               // 8
  int64_t GetPosition(uint32_t handle);                     // 9: bytes heard, -1 on failure
  bool SetPosition(uint32_t handle, int64_t position);      // 10: bytes
  int64_t GetLength(uint32_t handle);                       // 11: bytes, -1 when unknown
  state::StreamState IsActive(uint32_t handle);             // 13: Stopped for no stream
  bool CloseStream(uint32_t handle);                        // 14
  int GetFFT(uint32_t handle, std::vector<float>& fft);     // 15: kFftBins magnitudes,
                                                            //     zeros on failure (-1)
  bool SetAttribute(float volume, uint32_t handle);         // 16: volume 0..1, value first
  double BytesToSeconds(uint32_t handle, int64_t bytes);    // 18: -1 on failure
  int64_t SecondsToBytes(uint32_t handle, double seconds);  // 19: -1 on failure
  // 21, the bar spectrum drawn from GetFFT, is the spectrum display's own:
  // DrawSpectrum in spectrum/draw_spectrum.h.

  // Beyond the table: the place heard, in seconds; -1 on failure.
  double PositionSeconds(uint32_t handle);
  // The end of a track as it is heard. Posts EndMessage() to `window`
  // (an HWND) when the stream has played its last sample, with the stream in wParam and
  // lParam 1 when the track queued by QueueNext follows in the same stream with no gap (the
  // stream is then that track, from position 0), 0 when the stream has ended.
  bool NotifyEnd(uint32_t handle, void* window);
  // The file that follows the stream's track: opened ahead by the library and joined when
  // its format matches, else the stream just ends. An empty path queues nothing. `gain` is
  // the queued track's own (ReplayGain) factor, which it keeps from its first sample.
  bool QueueNext(uint32_t handle, const std::string& path, float gain = 1.0f);
  // The stream's current track's own gain, a factor on its samples before the volume (which
  // stays the user's); 1 plays the samples as decoded. Set before Play for a new stream.
  bool SetGain(uint32_t handle, float gain);
  static unsigned EndMessage();
  // The library's code for the outcome of this thread's last call (0: none failed).
  int LastError();

  AudioEngine& operator=(const AudioEngine&) = delete;

  static constexpr int kFftBins = 128;
};

extern AudioEngine Engine;
