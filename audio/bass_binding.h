// The player's binding to the audio library: bass.dll is loaded, and each of its
// functions looked up by name, when that function is first called. A library or function
// that cannot be found makes the call fail the way the library itself reports failure
// (0, FALSE, -1), so the player carries on without sound.
#pragma once
#include <windows.h>

#include <cstdint>

namespace audio::bass {

// Calls made through this binding so far, whether or not the library was found.
int CallCount();

BOOL Init(int device, DWORD freq, DWORD flags, HWND win, const void* clsid);
BOOL Free();
DWORD PluginLoad(const void* file, DWORD flags);
DWORD StreamCreateFile(BOOL mem, const void* file, uint64_t offset, uint64_t length, DWORD flags);
DWORD StreamCreateURL(const char* url, DWORD offset, DWORD flags, void* proc, void* user);
BOOL StreamFree(DWORD handle);
BOOL StreamQueueFile(DWORD handle, const void* file, DWORD flags);
using SyncProc = void(CALLBACK*)(DWORD sync, DWORD channel, DWORD data, void* user);
DWORD ChannelSetSync(DWORD handle, DWORD type, uint64_t param, SyncProc proc, void* user);
BOOL ChannelPlay(DWORD handle, BOOL restart);
BOOL ChannelPause(DWORD handle);
BOOL ChannelStop(DWORD handle);
uint64_t ChannelGetPosition(DWORD handle, DWORD mode);
BOOL ChannelSetPosition(DWORD handle, uint64_t pos, DWORD mode);
uint64_t ChannelGetLength(DWORD handle, DWORD mode);
const char* ChannelGetTags(DWORD handle, DWORD tags);
DWORD ChannelIsActive(DWORD handle);
DWORD ChannelGetData(DWORD handle, void* buffer, DWORD length);
BOOL ChannelSetAttribute(DWORD handle, DWORD attrib, float value);
BOOL ChannelGetAttribute(DWORD handle, DWORD attrib, float* value);
float GetVolume();
double ChannelBytes2Seconds(DWORD handle, uint64_t pos);
uint64_t ChannelSeconds2Bytes(DWORD handle, double pos);
int ErrorGetCode();

// Values the player passes.
constexpr DWORD kPosByte = 0;
constexpr DWORD kTagId3 = 0;
constexpr DWORD kAttribVolume = 2;
constexpr DWORD kAttribGain = 0x10000;        // the current track's gain factor
constexpr DWORD kAttribQueuedGain = 0x10001;  // the gain the next queued track takes
constexpr DWORD kDataFft256 = 0x80000000u;
constexpr DWORD kSyncEnd = 2;
constexpr DWORD kUnicode = 0x80000000u;  // a path is UTF-16

}  // namespace audio::bass
