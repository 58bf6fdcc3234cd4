// The exported functions of bass.dll, one definition for each entry of bass_functions.h
// (whose declarations, made from that list, are the ones exported). Each one checks its
// handle and arguments, does its work through the Library and records the outcome for
// BASS_ErrorGetCode. An invalid, freed or zero handle is an error result, never a crash,
// and no exception ever leaves.
#include <windows.h>

#include <atomic>
#include <cmath>
#include <new>
#include <string>
#include <system_error>

#include "audiolib/runtime/bass_api.h"
#include "audiolib/runtime/file_source.h"
#include "audiolib/runtime/library.h"
#include "audiolib/runtime/memory_source.h"
#include "audiolib/runtime/stereo_pcm.h"
#include "audiolib/runtime/trace.h"
#include "audiolib/spectrum_fft.h"

using audiolib::Channel;
using audiolib::Library;

namespace {

constexpr BassQword kBadQword = kBassBadQword;
constexpr DWORD kBadDword = kBassBadDword;

std::shared_ptr<Channel> Stream(DWORD handle) { return Library::Instance().stream(handle); }

// A file's path as given (ANSI in the system's code page, or UTF-16 with kBassUnicode), as
// the key of a track opened ahead.
std::wstring PathKey(const void* file, DWORD flags) {
  if (flags & kBassUnicode) return std::wstring(static_cast<const wchar_t*>(file));
  const char* path = static_cast<const char*>(file);
  const int n = MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
  if (n <= 1) return std::wstring();
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, path, -1, wide.data(), n);
  wide.resize(static_cast<size_t>(n - 1));
  return wide;
}

// How the trace names a file given as the exports take it.
std::string TraceName(const void* file, DWORD flags) {
  if (file == nullptr) return "(none)";
  return audiolib::TraceText(PathKey(file, flags).c_str());
}

BOOL Done(BOOL ok, int errorIfNot) {
  Library::SetError(ok ? kBassOk : errorIfNot);
  return ok;
}

// Runs an export's work. No exception may cross into the caller, whose runtime is not
// ours: a failed allocation or thread start is the call's failure and its error code.
template <typename R, typename Work>
R Guarded(R failure, Work&& work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    Library::SetError(kBassErrorMemory);
  } catch (const std::system_error& e) {
    // Threads that cannot start for want of resources.
    Library::SetError(e.code() == std::errc::resource_unavailable_try_again ? kBassErrorMemory
                                                                            : kBassErrorUnknown);
  } catch (...) {
    Library::SetError(kBassErrorUnknown);
  }
  return failure;
}

}  // namespace

extern "C" {

BOOL WINAPI BASS_Init(int device, DWORD /*freq*/, DWORD /*flags*/, HWND /*win*/,
                      const void* /*clsid*/) {
  return Guarded<BOOL>(FALSE, [&]() -> BOOL {
    // Streams play at their own rate (the system mixer converts), so the requested output
    // rate, flags and owner window change nothing here.
    return Library::Instance().init(device) ? TRUE : FALSE;
  });
}

BOOL WINAPI BASS_Free(void) {
  return Guarded<BOOL>(FALSE, [&]() -> BOOL { return Library::Instance().free() ? TRUE : FALSE; });
}

float WINAPI BASS_GetVolume(void) {
  return Guarded<float>(-1.0f, [&]() -> float { return Library::Instance().deviceVolume(); });
}

int WINAPI BASS_ErrorGetCode(void) { return Library::LastError(); }

BOOL WINAPI BASS_SetTraceProc(BassTraceProc proc, void* user) {
  return Guarded<BOOL>(FALSE, [&]() -> BOOL {
    audiolib::SetTraceProc(proc, user);
    return Done(TRUE, kBassOk);
  });
}

DWORD WINAPI BASS_PluginLoad(const void* file, DWORD flags) {
  return Guarded<DWORD>(0, [&]() -> DWORD {
    if (flags & kBassUnicode)
      return Library::Instance().loadPlugin(static_cast<const wchar_t*>(file));
    // A path in the system's code page, as the system reads it.
    std::wstring wide;
    if (file != nullptr) {
      const char* path = static_cast<const char*>(file);
      const int n = MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
      if (n > 0) {
        wide.assign(static_cast<size_t>(n), L'\0');
        MultiByteToWideChar(CP_ACP, 0, path, -1, wide.data(), n);
        wide.resize(static_cast<size_t>(n - 1));
      }
    }
    return Library::Instance().loadPlugin(file != nullptr ? wide.c_str() : nullptr);
  });
}

DWORD WINAPI BASS_StreamCreateFile(BOOL mem, const void* file, BassQword offset, BassQword length,
                                   DWORD flags) {
  std::string why;
  const DWORD stream = Guarded<DWORD>(0, [&]() -> DWORD {
    if (file == nullptr || static_cast<int64_t>(offset) < 0 || static_cast<int64_t>(length) < 0 ||
        (mem && length == 0)) {
      // A memory stream is the whole block; the offset applies to files only.
      why = "invalid arguments";
      Library::SetError(kBassErrorIllegalParam);
      return 0;
    }
    if (!Library::Instance().initialized()) {
      why = "the library is not started";
      Library::SetError(kBassErrorInit);
      return 0;
    }
    std::shared_ptr<audiolib::ByteSource> source;
    if (mem) {
      source = std::make_shared<audiolib::MemorySource>(file, static_cast<size_t>(length));
    } else if (flags & kBassUnicode) {
      source =
          audiolib::FileSource::Open(static_cast<const wchar_t*>(file),
                                     static_cast<int64_t>(offset), static_cast<int64_t>(length));
    } else {
      source =
          audiolib::FileSource::Open(static_cast<const char*>(file), static_cast<int64_t>(offset),
                                     static_cast<int64_t>(length));
    }
    const DWORD openError = source == nullptr ? GetLastError() : 0;
    // The track the last stream opened ahead and could not join, when this is its file.
    std::unique_ptr<audiolib::Decoder> opened = Library::Instance().takeOpenedAhead(
        !mem && offset == 0 && length == 0 ? PathKey(file, flags) : std::wstring());
    if (source == nullptr) {
      why = "the file cannot be read (system error " + std::to_string(openError) + ")";
      Library::SetError(kBassErrorFileOpen);
      return 0;
    }
    return Library::Instance().createStream(std::move(source), std::move(opened), &why);
  });
  if (stream == 0 && audiolib::Tracing()) {
    const int error = Library::LastError();
    audiolib::Trace("open failed: " +
                    (mem ? "a block of " + std::to_string(length) + " bytes in memory"
                         : TraceName(file, flags)) +
                    " (error " + std::to_string(error) + "): " + (why.empty() ? "-" : why));
    Library::SetError(error);
  }
  return stream;
}

DWORD WINAPI BASS_StreamCreateURL(const char* /*url*/, DWORD /*offset*/, DWORD /*flags*/,
                                  void* /*proc*/, void* /*user*/) {
  Library::SetError(kBassErrorNoNetwork);
  return 0;
}

BOOL WINAPI BASS_StreamFree(DWORD handle) {
  return Guarded<BOOL>(
      FALSE, [&]() -> BOOL { return Library::Instance().freeStream(handle) ? TRUE : FALSE; });
}

BOOL WINAPI BASS_StreamQueueFile(DWORD handle, const void* file, DWORD flags) {
  return Guarded<BOOL>(FALSE, [&]() -> BOOL {
    auto channel = Stream(handle);
    if (channel == nullptr) return FALSE;
    Channel::Opener open;
    Channel::Unjoined unjoined;
    if (file != nullptr) {
      // What the trace says of the queued track, and of whether it joins.
      const std::string told = audiolib::Tracing() ? "stream " + std::to_string(handle) +
                                                         ", queued " + TraceName(file, flags)
                                                   : std::string();
      if (!told.empty()) audiolib::Trace(told);
      const int rate = channel->sampleRate();
      unjoined = [key = PathKey(file, flags), told,
                  rate](std::unique_ptr<audiolib::Decoder> decoder) {
        if (audiolib::Tracing() && decoder != nullptr) {
          const audiolib::StreamFormat f = decoder->format();
          audiolib::Trace(told + ": does not join (" + std::to_string(f.sampleRate) + " Hz, " +
                          std::to_string(f.channels) + " channels after " + std::to_string(rate) +
                          " Hz): it starts as a stream of its own");
        }
        Library::Instance().keepOpenedAhead(key, std::move(decoder));
      };
      // The path is copied now; the file is opened on the stream's thread. A track that
      // cannot be opened ahead is not joined: the stream ends as without it.
      auto openAhead = [told](auto path) -> std::unique_ptr<audiolib::Decoder> {
        auto source = audiolib::FileSource::Open(path.c_str(), 0, 0);
        const DWORD openError = source == nullptr ? GetLastError() : 0;
        std::string why;
        std::unique_ptr<audiolib::Decoder> decoder =
            source ? Library::Instance().openFollowing(source, &why) : nullptr;
        if (decoder == nullptr && audiolib::Tracing()) {
          if (source == nullptr)
            why = "the file cannot be read (system error " + std::to_string(openError) + ")";
          audiolib::Trace(told + ": cannot be opened ahead: " + why);
        }
        return decoder;
      };
      if (flags & kBassUnicode) {
        open = [openAhead, path = std::wstring(static_cast<const wchar_t*>(file))]() {
          return openAhead(path);
        };
      } else {
        open = [openAhead, path = std::string(static_cast<const char*>(file))]() {
          return openAhead(path);
        };
      }
    }
    channel->queueNext(std::move(open), std::move(unjoined));
    return Done(TRUE, kBassOk);
  });
}

DWORD WINAPI BASS_ChannelSetSync(DWORD handle, DWORD type, BassQword /*param*/, BassSyncProc proc,
                                 void* user) {
  return Guarded<DWORD>(0, [&]() -> DWORD {
    auto channel = Stream(handle);
    if (channel == nullptr) return 0;
    if (type != kBassSyncEnd || proc == nullptr) {
      Library::SetError(kBassErrorIllegalParam);
      return 0;
    }
    // A stream takes any number of end syncs (the player's, and whatever else watches the
    // stream), each told in turn under a handle of its own.
    static std::atomic<DWORD> lastSync{0};
    DWORD sync = ++lastSync;
    if (sync == 0) sync = ++lastSync;
    channel->addEndCallback(
        [proc, sync, handle, user](bool joined) { proc(sync, handle, joined ? 1 : 0, user); });
    Library::SetError(kBassOk);
    return sync;
  });
}

BOOL WINAPI BASS_ChannelPlay(DWORD handle, BOOL restart) {
  return Guarded<BOOL>(FALSE, [&]() -> BOOL {
    auto channel = Stream(handle);
    if (channel == nullptr) return FALSE;
    return Done(channel->play(restart != FALSE), kBassErrorUnknown);
  });
}

BOOL WINAPI BASS_ChannelPause(DWORD handle) {
  return Guarded<BOOL>(FALSE, [&]() -> BOOL {
    auto channel = Stream(handle);
    if (channel == nullptr) return FALSE;
    return Done(channel->pause(), kBassErrorNotPlaying);
  });
}

BOOL WINAPI BASS_ChannelStop(DWORD handle) {
  return Guarded<BOOL>(FALSE, [&]() -> BOOL {
    auto channel = Stream(handle);
    if (channel == nullptr) return FALSE;
    channel->stop();
    return Done(TRUE, kBassOk);
  });
}

DWORD WINAPI BASS_ChannelIsActive(DWORD handle) {
  return Guarded<DWORD>(kBassStopped, [&]() -> DWORD {
    auto channel = Stream(handle);
    if (channel == nullptr) return kBassStopped;
    Library::SetError(kBassOk);
    return static_cast<DWORD>(channel->activity());
  });
}

BassQword WINAPI BASS_ChannelGetPosition(DWORD handle, DWORD mode) {
  return Guarded<BassQword>(kBadQword, [&]() -> BassQword {
    auto channel = Stream(handle);
    if (channel == nullptr) return kBadQword;
    if (mode != kBassPosByte) {
      Library::SetError(kBassErrorNotAvailable);
      return kBadQword;
    }
    Library::SetError(kBassOk);
    return static_cast<BassQword>(channel->positionFrames()) * audiolib::kBytesPerFrame;
  });
}

BOOL WINAPI BASS_ChannelSetPosition(DWORD handle, BassQword pos, DWORD mode) {
  return Guarded<BOOL>(FALSE, [&]() -> BOOL {
    auto channel = Stream(handle);
    if (channel == nullptr) return FALSE;
    if (mode != kBassPosByte) return Done(FALSE, kBassErrorNotAvailable);
    // A position inside a frame means that frame.
    int64_t frame = static_cast<int64_t>(pos / audiolib::kBytesPerFrame);
    return Done(static_cast<int64_t>(pos) >= 0 && channel->setPositionFrames(frame),
                kBassErrorPosition);
  });
}

BassQword WINAPI BASS_ChannelGetLength(DWORD handle, DWORD mode) {
  return Guarded<BassQword>(kBadQword, [&]() -> BassQword {
    auto channel = Stream(handle);
    if (channel == nullptr) return kBadQword;
    if (mode != kBassPosByte || channel->lengthFrames() < 0) {
      Library::SetError(kBassErrorNotAvailable);
      return kBadQword;
    }
    Library::SetError(kBassOk);
    return static_cast<BassQword>(channel->lengthFrames()) * audiolib::kBytesPerFrame;
  });
}

BOOL WINAPI BASS_ChannelSetAttribute(DWORD handle, DWORD attrib, float value) {
  return Guarded<BOOL>(FALSE, [&]() -> BOOL {
    auto channel = Stream(handle);
    if (channel == nullptr) return FALSE;
    if (!std::isfinite(value)) return Done(FALSE, kBassErrorIllegalParam);
    switch (attrib) {
      case kBassAttribVolume:
        channel->setVolume(value < 0 ? 0.0f : (value > 1 ? 1.0f : value));
        return Done(TRUE, kBassOk);
      case kBassAttribGain:
      case kBassAttribQueuedGain: {
        const float gain = value < 0 ? 0.0f : (value > kBassMaxGain ? kBassMaxGain : value);
        if (attrib == kBassAttribGain) {
          channel->setGain(gain);
        } else {
          channel->setQueuedGain(gain);
        }
        return Done(TRUE, kBassOk);
      }
      default:
        return Done(FALSE, kBassErrorIllegalParam);
    }
  });
}

BOOL WINAPI BASS_ChannelGetAttribute(DWORD handle, DWORD attrib, float* value) {
  return Guarded<BOOL>(FALSE, [&]() -> BOOL {
    auto channel = Stream(handle);
    if (channel == nullptr) return FALSE;
    if (value == nullptr) return Done(FALSE, kBassErrorIllegalParam);
    switch (attrib) {
      case kBassAttribVolume:
        *value = channel->volume();
        return Done(TRUE, kBassOk);
      case kBassAttribGain:
        *value = channel->gain();
        return Done(TRUE, kBassOk);
      case kBassAttribQueuedGain:
        *value = channel->queuedGain();
        return Done(TRUE, kBassOk);
      default:
        return Done(FALSE, kBassErrorIllegalParam);
    }
  });
}

double WINAPI BASS_ChannelBytes2Seconds(DWORD handle, BassQword pos) {
  return Guarded<double>(-1.0, [&]() -> double {
    auto channel = Stream(handle);
    if (channel == nullptr) return -1.0;
    if (static_cast<int64_t>(pos) < 0) {
      Library::SetError(kBassErrorIllegalParam);
      return -1.0;
    }
    Library::SetError(kBassOk);
    return static_cast<double>(pos / audiolib::kBytesPerFrame) / channel->sampleRate();
  });
}

BassQword WINAPI BASS_ChannelSeconds2Bytes(DWORD handle, double pos) {
  return Guarded<BassQword>(kBadQword, [&]() -> BassQword {
    auto channel = Stream(handle);
    if (channel == nullptr) return kBadQword;
    if (!(pos >= 0) || pos > 1e9) {
      Library::SetError(kBassErrorIllegalParam);
      return kBadQword;
    }
    Library::SetError(kBassOk);
    return static_cast<BassQword>(std::floor(pos * channel->sampleRate())) *
           audiolib::kBytesPerFrame;
  });
}

const char* WINAPI BASS_ChannelGetTags(DWORD handle, DWORD tags) {
  return Guarded<const char*>(nullptr, [&]() -> const char* {
    auto channel = Stream(handle);
    if (channel == nullptr) return nullptr;
    const char* tag = tags == kBassTagId3 ? channel->id3v1() : nullptr;
    Library::SetError(tag != nullptr ? kBassOk : kBassErrorNotAvailable);
    return tag;
  });
}

DWORD WINAPI BASS_ChannelGetData(DWORD handle, void* buffer, DWORD length) {
  return Guarded<DWORD>(kBadDword, [&]() -> DWORD {
    auto channel = Stream(handle);
    if (channel == nullptr) return kBadDword;
    if (buffer == nullptr || length != kBassDataFft256) {
      Library::SetError(kBassErrorIllegalParam);
      return kBadDword;
    }
    // Taken from what the listener hears now, before the volume: a muted track still shows
    // its spectrum.
    float samples[audiolib::kSpectrumInputSamples];
    channel->heardSamples(samples, audiolib::kSpectrumInputSamples);
    audiolib::SpectrumFft256(samples, static_cast<float*>(buffer));
    Library::SetError(kBassOk);
    return static_cast<DWORD>(audiolib::kSpectrumInputSamples * audiolib::kBytesPerFrame);
  });
}

}  // extern "C"

// Every function of the list is defined above: a listed function without a definition
// fails the link here rather than leaving bass.dll without that export.
#define LYRAFEN_BASS_FUNCTION(type, name, parameters, failure) \
  reinterpret_cast<const void*>(&BASS_##name),
extern const void* const kLyrafenBassExports[] = {
#include "audiolib/runtime/bass_functions.h"
};
#undef LYRAFEN_BASS_FUNCTION
