// The state behind bass.dll's exports: the chosen device, the open streams, the loaded
// add-ons and the last error of each thread.
#pragma once
#include <windows.h>
// After windows.h, whose types it uses.
#include <mmsystem.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "audiolib/decoder.h"
#include "audiolib/runtime/channel.h"
#include "audiolib/runtime/handle_table.h"
#include "audiolib/runtime/plugin_decoder.h"

namespace audiolib {

class Library {
 public:
  static Library& Instance();

  bool init(int device);
  bool free();
  bool initialized();
  // The volume of the device the streams play on.
  float deviceVolume();

  uint32_t loadPlugin(const char* path);
  // A stream over `source`, ready to play; 0 when nothing can decode it.
  uint32_t createStream(std::shared_ptr<ByteSource> source);
  bool freeStream(uint32_t handle);
  std::shared_ptr<Channel> stream(uint32_t handle);
  // A decoder for a track to follow a stream (Channel::queueNext); null when nothing can
  // decode the source. Safe from any thread.
  std::unique_ptr<Decoder> openFollowing(const std::shared_ptr<ByteSource>& source);

  // Where the streams created from now on send their samples instead of the device (a
  // test's capture, in the test's own process); null: the device, or the clock.
  using SinkFactory =
      std::function<std::unique_ptr<OutputSink>(int sampleRate, size_t blockFrames, int blocks)>;
  void setSinkFactory(SinkFactory factory);

  static void SetError(int code);
  static int LastError();

 private:
  Library();
  std::unique_ptr<Decoder> openDecoder(const std::shared_ptr<ByteSource>& source);

  std::mutex mutex_;  // guards the device choice and the add-on list
  bool initialized_ = false;
  bool silent_ = false;  // device 0: no sound device wanted
  UINT waveDevice_ = WAVE_MAPPER;
  SinkFactory sinkFactory_;
  std::vector<std::shared_ptr<Plugin>> plugins_;
  HandleTable<Channel> streams_{0x00010001u};
  HandleTable<Plugin> pluginHandles_{0x70000001u};
};

}  // namespace audiolib
