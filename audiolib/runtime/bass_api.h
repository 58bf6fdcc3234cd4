// bass.dll's public interface: the values its callers pass and get back, and its exported
// functions, declared from the one list of them (bass_functions.h). The library includes it
// for its exports, the player's binding by name (audio/bass_binding.*) for its calls.
//
// The codes come first and need nothing of Windows, so the library's portable core uses
// the same stream states.
#pragma once
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef uint64_t BassQword;

// Values callers pass.
enum {
  kBassDeviceDefault = -1,  // Init: the system's default output
  kBassDeviceNone = 0,      // Init: no sound; streams are still paced by the clock
  kBassPosByte = 0,         // position mode: bytes
  kBassAttribVolume = 2,    // ChannelSet/GetAttribute: volume, 0..1
  // A track's own gain (ReplayGain), a factor 0..kBassMaxGain on its decoded samples before
  // the volume, 1 by default (samples untouched). The gain belongs to the track: set on a
  // stream it is the current track's; kBassAttribQueuedGain is the gain the next
  // StreamQueueFile gives the track it queues, which keeps it from its first sample.
  kBassAttribGain = 0x10000,
  kBassAttribQueuedGain = 0x10001,
  kBassTagId3 = 0,  // ChannelGetTags: the 128-byte ID3v1 block
};
// ChannelSetSync types.
enum {
  // When the listener has heard a stream's last sample. The proc's `data` is 0 when the
  // stream has ended, 1 when a track queued by StreamQueueFile follows in the same output
  // from the next sample (the stream is then that track, position 0).
  kBassSyncEnd = 2,
};
#define kBassMaxGain 1000.0f         // +60 dB
#define kBassDataFft256 0x80000000u  // ChannelGetData: 128 magnitudes
#define kBassUnicode 0x80000000u     // StreamCreateFile, StreamQueueFile, PluginLoad: UTF-16 path

// Failure results of the calls that return a count or a position.
#define kBassBadDword 0xFFFFFFFFu
#define kBassBadQword 0xFFFFFFFFFFFFFFFFull

// A stream's state: ChannelIsActive's result.
typedef enum BassActivity {
  kBassStopped = 0,  // never started, stopped, ended, or no such stream
  kBassPlaying = 1,
  kBassStalled = 2,  // playing, but the decoder has not kept up
  kBassPaused = 3,
} BassActivity;

// ErrorGetCode results.
enum {
  kBassOk = 0,
  kBassErrorMemory = 1,
  kBassErrorFileOpen = 2,
  kBassErrorHandle = 5,
  kBassErrorPosition = 7,
  kBassErrorInit = 8,
  kBassErrorAlready = 14,
  kBassErrorIllegalParam = 20,
  kBassErrorDevice = 23,
  kBassErrorNotPlaying = 24,
  kBassErrorNoNetwork = 32,
  kBassErrorNotAvailable = 37,
  kBassErrorFileFormat = 41,
  kBassErrorUnknown = -1,
};

#ifdef __cplusplus
}
#endif

#ifdef _WIN32
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifdef LYRAFEN_BUILDING_BASS
#define LYRAFEN_BASS_API __declspec(dllexport)
#else
#define LYRAFEN_BASS_API __declspec(dllimport)
#endif

typedef void(CALLBACK* BassSyncProc)(DWORD sync, DWORD channel, DWORD data, void* user);
// One line of the library's trace, UTF-8 without a line end (SetTraceProc).
typedef void(CALLBACK* BassTraceProc)(const char* line, void* user);

#define LYRAFEN_BASS_FUNCTION(type, name, parameters, failure) \
  LYRAFEN_BASS_API type WINAPI BASS_##name parameters;
#include "audiolib/runtime/bass_functions.h"
#undef LYRAFEN_BASS_FUNCTION

#ifdef __cplusplus
}
#endif
#endif  // _WIN32
