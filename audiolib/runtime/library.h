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
#include <string>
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

  uint32_t loadPlugin(const wchar_t* path);
  // A stream over `source`, ready to play; 0 when nothing can decode it, and then `why`
  // (when given) says what went wrong. `opened`, when given, is the source's decoder
  // opened already.
  uint32_t createStream(std::shared_ptr<ByteSource> source,
                        std::unique_ptr<Decoder> opened = nullptr, std::string* why = nullptr);
  bool freeStream(uint32_t handle);
  std::shared_ptr<Channel> stream(uint32_t handle);
  // A decoder for a track to follow a stream (Channel::queueNext); null when nothing can
  // decode the source. Safe from any thread.
  std::unique_ptr<Decoder> openFollowing(const std::shared_ptr<ByteSource>& source,
                                         std::string* why = nullptr);
  // The track a stream opened ahead to follow it and could not join (its format differs):
  // kept under its path for the stream the player opens for it next, which then starts
  // without opening the file again. Only the last one is kept, and only until the next
  // stream is opened, so no file stays open for long.
  void keepOpenedAhead(std::wstring path, std::unique_ptr<Decoder> decoder);
  // The decoder kept for `path`, if it was the last one kept; forgets whatever was kept.
  std::unique_ptr<Decoder> takeOpenedAhead(const std::wstring& path);

  // Where the streams created from now on send their samples instead of the device (a
  // test's capture, in the test's own process); null: the device, or the clock.
  using SinkFactory =
      std::function<std::unique_ptr<OutputSink>(int sampleRate, size_t blockFrames, int blocks)>;
  void setSinkFactory(SinkFactory factory);

  static void SetError(int code);
  static int LastError();

 private:
  Library();
  // A decoder of a playable format for `source`; null, and `why` says so, otherwise.
  std::unique_ptr<Decoder> openDecoder(const std::shared_ptr<ByteSource>& source, std::string* why);

  std::mutex mutex_;  // guards the device choice and the add-on list
  bool initialized_ = false;
  bool silent_ = false;  // device 0: no sound device wanted
  UINT waveDevice_ = WAVE_MAPPER;
  SinkFactory sinkFactory_;
  std::vector<std::shared_ptr<Plugin>> plugins_;
  std::wstring openedAheadPath_;  // see keepOpenedAhead
  std::unique_ptr<Decoder> openedAhead_;
  HandleTable<Channel> streams_{0x00010001u};
  HandleTable<Plugin> pluginHandles_{0x70000001u};
};

}  // namespace audiolib
