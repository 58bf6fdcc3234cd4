/*
 * Holds the process-wide state behind the exports: the device choice, the loaded add-ons, the open
 * streams and one decoder kept from an open-ahead that could not be joined. init picks a waveOut
 * device or silence. createStream then finds a decoder (built-ins first, then add-ons in load
 * order), picks an output (a test's factory, the device, or the clock), and starts a Channel that
 * the handle table holds until freeStream or free. The mutex guards only short field reads and
 * writes; opening decoders, loading add-ons and dropping streams happen outside it.
 */
#include "audiolib/runtime/library.h"

#include <mmsystem.h>

#include <cstring>

#include "audiolib/builtin_decoders.h"
#include "audiolib/mpeg_decoder.h"
#include "audiolib/runtime/acm_mpeg_frames.h"
#include "audiolib/runtime/bass_api.h"
#include "audiolib/runtime/clock_sink.h"
#include "audiolib/runtime/trace.h"
#include "audiolib/runtime/waveout_sink.h"

namespace audiolib {

namespace {
// Output blocks of 50 ms, four of them queued: 200 ms ahead of the listener at most.
constexpr int kBlockMs = 50;
constexpr int kBlocks = 4;

// Per thread, so each calling thread reads the outcome of its own last call and not another
// thread's.
thread_local int lastError = kBassOk;

// The ID3v1 block at the end of the source, whichever decoder reads the audio.
bool ReadId3v1(ByteSource& source, char* out) {
  int64_t size = source.size();
  // ID3v1 occupies the last 128 bytes and starts with "TAG". Shorter sources or short reads mean
  // there is no tag.
  if (size < 128) return false;
  if (source.readAt(size - 128, out, 128) != 128) return false;
  return std::memcmp(out, "TAG", 3) == 0;
}
}  // namespace

Library& Library::Instance() {
  // Never destroyed: at unload time (inside the loader lock) joining stream workers or
  // unloading add-ons could deadlock, and the process is ending anyway.
  static Library* library = new Library;
  return *library;
}

Library::Library() {
  // MPEG audio is decoded frame by frame by the system's codec.
  SetMpegFrameDecoderFactory(&OpenAcmMpegFrames);
}

void Library::setSinkFactory(SinkFactory factory) {
  std::lock_guard<std::mutex> lock(mutex_);
  sinkFactory_ = std::move(factory);
}

void Library::SetError(int code) { lastError = code; }
int Library::LastError() { return lastError; }

bool Library::init(int device) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (initialized_) {
    SetError(kBassErrorAlready);
    return false;
  }
  // Devices 1 to waveOutGetNumDevs() map to waveOut ids one lower, so device 2 opens waveOut
  // device 1. Any other value fails and leaves the library unstarted.
  if (device == kBassDeviceDefault) {
    silent_ = false;
    waveDevice_ = WAVE_MAPPER;
  } else if (device == kBassDeviceNone) {
    silent_ = true;
  } else if (device > 0 && static_cast<UINT>(device) <= waveOutGetNumDevs()) {
    silent_ = false;
    waveDevice_ = static_cast<UINT>(device - 1);
  } else {
    SetError(kBassErrorDevice);
    if (Tracing()) {
      Trace("output device " + std::to_string(device) + " does not exist (there are " +
            std::to_string(waveOutGetNumDevs()) + "): the library is not started");
    }
    return false;
  }
  initialized_ = true;
  SetError(kBassOk);
  return true;
}

bool Library::free() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!initialized_) {
      SetError(kBassErrorInit);
      return false;
    }
    initialized_ = false;
  }
  // Stopping the workers happens outside the lock; the channels die with the map.
  streams_.takeAll();
  // The result is discarded, so a kept decoder is closed whichever path it was kept under.
  takeOpenedAhead(std::wstring());
  SetError(kBassOk);
  return true;
}

bool Library::initialized() {
  std::lock_guard<std::mutex> lock(mutex_);
  return initialized_;
}

float Library::deviceVolume() {
  UINT device;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!initialized_) {
      SetError(kBassErrorInit);
      return -1.0f;
    }
    if (silent_) {
      SetError(kBassOk);
      return 1.0f;
    }
    // The volume is read from waveOut id 0 when the default mapper was chosen.
    device = waveDevice_ == WAVE_MAPPER ? 0 : waveDevice_;
  }
  float volume = WaveOutSink::DeviceVolume(device);
  // Without a device the silent output plays at full level.
  SetError(kBassOk);
  return volume < 0 ? 1.0f : volume;
}

uint32_t Library::loadPlugin(const wchar_t* path) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& plugin : plugins_) {
      // Names are compared ignoring case, as Windows compares file names. A null path matches
      // nothing here.
      if (path != nullptr && lstrcmpiW(plugin->path().c_str(), path) == 0) {
        SetError(kBassErrorAlready);
        return 0;
      }
    }
  }
  std::string why;
  std::shared_ptr<Plugin> plugin = Plugin::Load(path, &why);
  if (plugin == nullptr) {
    // The code tells a missing file (a null path, or no attributes) apart from a file that exists
    // but did not load as an add-on.
    const int error = path == nullptr || GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES
                          ? kBassErrorFileOpen
                          : kBassErrorFileFormat;
    if (Tracing()) {
      Trace("add-on not loaded: " + TraceText(path) + " (error " + std::to_string(error) +
            "): " + why);
    }
    SetError(error);
    return 0;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The order of plugins_ is the order openDecoder tries them in.
    plugins_.push_back(plugin);
  }
  SetError(kBassOk);
  return pluginHandles_.add(plugin);
}

std::unique_ptr<Decoder> Library::openDecoder(const std::shared_ptr<ByteSource>& source,
                                              std::string* why) {
  // The built-in decoders first (tracker modules last of them): the add-ons never see a
  // module.
  std::string tried;
  std::unique_ptr<Decoder> decoder;
  const char* taker = nullptr;
  // The opener list ends at an entry with a null open. The loop stops at the first decoder
  // returned, and `taker` names that opener for the format message below.
  for (const NamedOpener* o = BuiltinOpeners(); o->open != nullptr && !decoder; ++o) {
    decoder = o->open(source);
    taker = o->name;
    // `tried` is built only when a reason is wanted, as a comma-separated list of the decoders
    // that refused.
    if (why != nullptr && !decoder) tried += std::string(tried.empty() ? "" : ", ") + o->name;
  }
  if (!decoder) {
    std::vector<std::shared_ptr<Plugin>> plugins;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // The list is copied so the add-ons are tried without holding the lock, and loadPlugin can
      // run meanwhile.
      plugins = plugins_;
    }
    for (const auto& plugin : plugins) {
      decoder = Plugin::Open(plugin, source);
      taker = plugin->name();
      if (decoder) break;
      if (why != nullptr) tried += std::string(tried.empty() ? "" : ", ") + plugin->name();
    }
  }
  if (decoder == nullptr) {
    if (why != nullptr) *why = "no decoder takes its format (tried " + tried + ")";
    return nullptr;
  }
  const StreamFormat format = decoder->format();
  // A decoder can open yet report a format IsPlausibleFormat rejects. That decoder is freed here
  // and no stream is made.
  if (!IsPlausibleFormat(format)) {
    if (why != nullptr) {
      *why = std::string("the ") + taker + " decoder reports an unplayable format (" +
             std::to_string(format.sampleRate) + " Hz, " + std::to_string(format.channels) +
             " channels)";
    }
    return nullptr;
  }
  return decoder;
}

std::unique_ptr<Decoder> Library::openFollowing(const std::shared_ptr<ByteSource>& source,
                                                std::string* why) {
  // Needs no init: it only runs the decoder search and creates no output.
  return openDecoder(source, why);
}

void Library::keepOpenedAhead(std::wstring path, std::unique_ptr<Decoder> decoder) {
  std::unique_ptr<Decoder> dropped;
  // `dropped` is declared before the lock, so the replaced decoder is destroyed after the lock is
  // released.
  std::lock_guard<std::mutex> lock(mutex_);
  dropped = std::move(openedAhead_);
  openedAhead_ = std::move(decoder);
  openedAheadPath_ = std::move(path);
}

std::unique_ptr<Decoder> Library::takeOpenedAhead(const std::wstring& path) {
  std::unique_ptr<Decoder> kept;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    kept = std::move(openedAhead_);
    // Either way openedAhead_ is left empty, so a kept decoder serves at most one stream.
    if (openedAheadPath_ == path) return kept;
  }
  return nullptr;  // another file's: closed here, outside the lock
}

uint32_t Library::createStream(std::shared_ptr<ByteSource> source, std::unique_ptr<Decoder> opened,
                               std::string* why) {
  bool silent;
  UINT device;
  SinkFactory sinkFactory;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!initialized_) {
      SetError(kBassErrorInit);
      if (why != nullptr) *why = "the library is not started";
      return 0;
    }
    silent = silent_;
    device = waveDevice_;
    sinkFactory = sinkFactory_;
  }
  // A decoder handed in skips the search entirely. Otherwise a failed search has already set `why`
  // through openDecoder.
  std::unique_ptr<Decoder> decoder = opened ? std::move(opened) : openDecoder(source, why);
  if (decoder == nullptr) {
    SetError(kBassErrorFileFormat);
    return 0;
  }
  char tag[128];
  const char* id3 = decoder->id3v1();
  // The decoder's own tag takes precedence over the bytes at the end of the source.
  if (id3 == nullptr && ReadId3v1(*source, tag)) id3 = tag;

  const int rate = decoder->format().sampleRate;
  // At 44100 Hz a block is 44100*50/1000 = 2205 frames, so the four blocks hold 8820 frames, or
  // 200 ms.
  const size_t blockFrames = static_cast<size_t>(rate) * kBlockMs / 1000;
  std::unique_ptr<OutputSink> sink;
  // A sink factory is asked even when silence was chosen. A null result from it falls through to
  // the device or the clock.
  if (sinkFactory) sink = sinkFactory(rate, blockFrames, kBlocks);
  if (sink == nullptr && !silent) {
    MMRESULT refused = MMSYSERR_NOERROR;
    sink = WaveOutSink::Open(device, rate, blockFrames, kBlocks, &refused);
    if (sink == nullptr && Tracing()) {
      Trace("output device " +
            (device == WAVE_MAPPER ? std::string("(the default)") : std::to_string(device)) +
            " refused " + std::to_string(rate) + " Hz 16-bit stereo (waveOut error " +
            std::to_string(refused) + "): the stream plays silently, paced by the clock");
    }
  }
  // No device (none present, drivers off, or the format refused): play to the clock so
  // the track still runs its course.
  if (sink == nullptr) sink = std::make_unique<ClockSink>(rate, blockFrames, kBlocks);

  std::shared_ptr<Channel> channel = Channel::Start(std::move(decoder), std::move(sink), id3);
  const uint32_t handle = streams_.add(channel);
  // Whether a queued track followed with no gap, for the trace.
  channel->addEndCallback([handle](bool joined) {
    if (!Tracing()) return;
    Trace("stream " + std::to_string(handle) +
          (joined ? ": the queued track joined with no gap" : ": ended"));
  });
  SetError(kBassOk);
  return handle;
}

bool Library::freeStream(uint32_t handle) {
  // Removing drops the table's reference. The channel's worker ends as Channel::Start describes
  // once the last reference, perhaps one held by a caller of stream(), is gone.
  std::shared_ptr<Channel> channel = streams_.remove(handle);
  if (channel == nullptr) {
    SetError(kBassErrorHandle);
    return false;
  }
  SetError(kBassOk);
  return true;
}

std::shared_ptr<Channel> Library::stream(uint32_t handle) {
  std::shared_ptr<Channel> channel = streams_.find(handle);
  if (channel == nullptr) SetError(kBassErrorHandle);
  return channel;
}

}  // namespace audiolib
