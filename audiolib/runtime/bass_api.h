// The functions bass.dll exports, as the player binds them by name. Every function takes
// and returns plain C types; handles are 32-bit and 0 means none.
//
// Positions and lengths in bytes count the decoded output: 16-bit stereo at the stream's
// own sample rate, 4 bytes per sample frame, whatever the source's own format.
#pragma once
#include <windows.h>

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifdef LYRAFEN_BUILDING_BASS
#define LYRAFEN_BASS_API __declspec(dllexport)
#else
#define LYRAFEN_BASS_API __declspec(dllimport)
#endif

typedef uint64_t BassQword;

// Values callers pass.
enum {
  kBassDeviceDefault = -1,  // BASS_Init: the system's default output
  kBassDeviceNone = 0,      // BASS_Init: no sound; streams are still paced by the clock
  kBassPosByte = 0,         // position mode: bytes
  kBassAttribVolume = 2,    // BASS_ChannelSet/GetAttribute: volume, 0..1
  // A track's own gain (ReplayGain), a factor 0..kBassMaxGain on its decoded samples before
  // the volume, 1 by default (samples untouched). The gain belongs to the track: set on a
  // stream it is the current track's; kBassAttribQueuedGain is the gain the next
  // BASS_StreamQueueFile gives the track it queues, which keeps it from its first sample.
  kBassAttribGain = 0x10000,
  kBassAttribQueuedGain = 0x10001,
  kBassTagId3 = 0,  // BASS_ChannelGetTags: the 128-byte ID3v1 block
};
// BASS_ChannelSetSync types.
enum {
  // When the listener has heard a stream's last sample. The proc's `data` is 0 when the
  // stream has ended, 1 when a track queued by BASS_StreamQueueFile follows in the same
  // output from the next sample (the stream is then that track, position 0).
  kBassSyncEnd = 2,
};
#define kBassMaxGain 1000.0f         // +60 dB
#define kBassDataFft256 0x80000000u  // BASS_ChannelGetData: 128 magnitudes
#define kBassUnicode 0x80000000u     // BASS_StreamCreateFile, BASS_PluginLoad: the path is UTF-16

// BASS_ChannelIsActive results.
enum { kBassStopped = 0, kBassPlaying = 1, kBassStalled = 2, kBassPaused = 3 };

// BASS_ErrorGetCode results.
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
  kBassErrorNotAvailable = 37,
  kBassErrorFileFormat = 41,
  kBassErrorNoNetwork = 32,
  kBassErrorUnknown = -1,
};

LYRAFEN_BASS_API BOOL WINAPI BASS_Init(int device, DWORD freq, DWORD flags, HWND win,
                                       const void* clsid);
LYRAFEN_BASS_API BOOL WINAPI BASS_Free(void);
LYRAFEN_BASS_API float WINAPI BASS_GetVolume(void);
LYRAFEN_BASS_API int WINAPI BASS_ErrorGetCode(void);

// Loads an add-on by full path; its handle, or 0.
LYRAFEN_BASS_API DWORD WINAPI BASS_PluginLoad(const char* file, DWORD flags);

// mem FALSE: `file` is a path (ANSI, or UTF-16 with kBassUnicode) and the stream reads
// `length` bytes (0: all) from `offset`. mem TRUE: `file` is a block of `length` bytes,
// copied, so the caller may free it at once.
LYRAFEN_BASS_API DWORD WINAPI BASS_StreamCreateFile(BOOL mem, const void* file, BassQword offset,
                                                    BassQword length, DWORD flags);
// Internet streams are not supported: always 0.
LYRAFEN_BASS_API DWORD WINAPI BASS_StreamCreateURL(const char* url, DWORD offset, DWORD flags,
                                                   void* proc, void* user);
LYRAFEN_BASS_API BOOL WINAPI BASS_StreamFree(DWORD handle);
// The file (a path, ANSI or UTF-16 with kBassUnicode) that follows the stream's current
// track: opened ahead on the stream's own thread and, when its sample rate and channels
// equal the stream's, played on in the same output with no gap (the sync kBassSyncEnd
// tells when it is heard). A file that cannot be opened or whose format differs is not
// joined: the stream ends as without it. Replaces what was queued before; NULL queues
// nothing.
LYRAFEN_BASS_API BOOL WINAPI BASS_StreamQueueFile(DWORD handle, const void* file, DWORD flags);

typedef void(CALLBACK* BassSyncProc)(DWORD sync, DWORD channel, DWORD data, void* user);
// Calls `proc` on the stream's thread when the event `type` happens; the sync's handle,
// or 0. A stream takes several syncs; each is called, in the order they were set. The proc must
// return quickly (post a message, queue the next file) and must not free the stream.
LYRAFEN_BASS_API DWORD WINAPI BASS_ChannelSetSync(DWORD handle, DWORD type, BassQword param,
                                                  BassSyncProc proc, void* user);

LYRAFEN_BASS_API BOOL WINAPI BASS_ChannelPlay(DWORD handle, BOOL restart);
LYRAFEN_BASS_API BOOL WINAPI BASS_ChannelPause(DWORD handle);
LYRAFEN_BASS_API BOOL WINAPI BASS_ChannelStop(DWORD handle);
LYRAFEN_BASS_API DWORD WINAPI BASS_ChannelIsActive(DWORD handle);
// Bytes heard so far; (BassQword)-1 on error.
LYRAFEN_BASS_API BassQword WINAPI BASS_ChannelGetPosition(DWORD handle, DWORD mode);
LYRAFEN_BASS_API BOOL WINAPI BASS_ChannelSetPosition(DWORD handle, BassQword pos, DWORD mode);
LYRAFEN_BASS_API BassQword WINAPI BASS_ChannelGetLength(DWORD handle, DWORD mode);
LYRAFEN_BASS_API BOOL WINAPI BASS_ChannelSetAttribute(DWORD handle, DWORD attrib, float value);
// The attribute's value as the stream applies it (after SetAttribute's clamping).
LYRAFEN_BASS_API BOOL WINAPI BASS_ChannelGetAttribute(DWORD handle, DWORD attrib, float* value);
LYRAFEN_BASS_API double WINAPI BASS_ChannelBytes2Seconds(DWORD handle, BassQword pos);
LYRAFEN_BASS_API BassQword WINAPI BASS_ChannelSeconds2Bytes(DWORD handle, double pos);
// The tag block, valid while the stream lives, or NULL.
LYRAFEN_BASS_API const char* WINAPI BASS_ChannelGetTags(DWORD handle, DWORD tags);
// With kBassDataFft256: 128 floats of the last 256 samples heard; the bytes of sample data
// used, or (DWORD)-1 on error.
LYRAFEN_BASS_API DWORD WINAPI BASS_ChannelGetData(DWORD handle, void* buffer, DWORD length);

#ifdef __cplusplus
}
#endif
