// The functions bass.dll exports: the one list of them. Each entry is
//
//   LYRAFEN_BASS_FUNCTION(result type, name, (parameters), result on failure)
//
// and the exported function is BASS_<name>. The includer defines LYRAFEN_BASS_FUNCTION
// before including this file and undefines it after: bass_api.h makes the exports'
// declarations from it, the player's binding by name (audio/bass_binding.*) one bound
// function per entry, and the library's export test the names bass.dll must export, no
// more and no fewer. A new call is one entry here and its definition in bass_exports.cpp.
//
// Only C types cross; handles are 32-bit and 0 means none. Positions and lengths in bytes
// count the decoded output: 16-bit stereo at the stream's own sample rate, 4 bytes per
// sample frame, whatever the source's own format. Every function records its outcome for
// ErrorGetCode (kBassOk or a kBassError* code).
//
// No include guard: the list is meant to be included once per use.

// Starts the library on `device` (kBassDeviceDefault, kBassDeviceNone, or a waveOut device
// number + 1). Streams play at their own rate, so freq, flags and win change nothing.
LYRAFEN_BASS_FUNCTION(BOOL, Init,
                      (int device, DWORD freq, DWORD flags, HWND win, const void* clsid), FALSE)
LYRAFEN_BASS_FUNCTION(BOOL, Free, (void), FALSE)
// The volume of the device the streams play on, 0..1; -1 on error.
LYRAFEN_BASS_FUNCTION(float, GetVolume, (void), -1.0f)
// The outcome of the calling thread's last call.
LYRAFEN_BASS_FUNCTION(int, ErrorGetCode, (void), kBassErrorUnknown)

// Tells `proc` the library's failures and decisions, one line of UTF-8 text (no line end)
// at a time, on whichever thread they happen: a file that fails to open (its name, the
// error code and the reason), an add-on that does not load, an output device that refuses,
// whether a queued track joins its stream with no gap. The proc must return quickly and
// call nothing of the library. NULL: tell nothing (the default).
LYRAFEN_BASS_FUNCTION(BOOL, SetTraceProc, (BassTraceProc proc, void* user), FALSE)

// Loads an add-on by full path (ANSI, or UTF-16 with kBassUnicode); its handle, or 0.
LYRAFEN_BASS_FUNCTION(DWORD, PluginLoad, (const void* file, DWORD flags), 0)

// mem FALSE: `file` is a path (ANSI, or UTF-16 with kBassUnicode) and the stream reads
// `length` bytes (0: all) from `offset`. mem TRUE: `file` is a block of `length` bytes,
// copied, so the caller may free it at once. The stream's handle, or 0.
LYRAFEN_BASS_FUNCTION(DWORD, StreamCreateFile,
                      (BOOL mem, const void* file, BassQword offset, BassQword length, DWORD flags),
                      0)
// Internet streams are not supported: always 0.
LYRAFEN_BASS_FUNCTION(DWORD, StreamCreateURL,
                      (const char* url, DWORD offset, DWORD flags, void* proc, void* user), 0)
LYRAFEN_BASS_FUNCTION(BOOL, StreamFree, (DWORD handle), FALSE)
// The file (a path, ANSI or UTF-16 with kBassUnicode) that follows the stream's current
// track: opened ahead on the stream's own thread and, when its sample rate and channels
// equal the stream's, played on in the same output with no gap (the sync kBassSyncEnd
// tells when it is heard). A file that cannot be opened or whose format differs is not
// joined: the stream ends as without it. Replaces what was queued before; NULL queues
// nothing.
LYRAFEN_BASS_FUNCTION(BOOL, StreamQueueFile, (DWORD handle, const void* file, DWORD flags), FALSE)

// Calls `proc` on the stream's thread when the event `type` happens; the sync's handle, or
// 0. A stream takes several syncs; each is called, in the order they were set. The proc
// must return quickly (post a message, queue the next file) and must not free the stream.
LYRAFEN_BASS_FUNCTION(DWORD, ChannelSetSync,
                      (DWORD handle, DWORD type, BassQword param, BassSyncProc proc, void* user), 0)

LYRAFEN_BASS_FUNCTION(BOOL, ChannelPlay, (DWORD handle, BOOL restart), FALSE)
LYRAFEN_BASS_FUNCTION(BOOL, ChannelPause, (DWORD handle), FALSE)
LYRAFEN_BASS_FUNCTION(BOOL, ChannelStop, (DWORD handle), FALSE)
// A BassActivity; kBassStopped for a handle that names no stream.
LYRAFEN_BASS_FUNCTION(DWORD, ChannelIsActive, (DWORD handle), kBassStopped)
// Bytes heard so far.
LYRAFEN_BASS_FUNCTION(BassQword, ChannelGetPosition, (DWORD handle, DWORD mode), kBassBadQword)
LYRAFEN_BASS_FUNCTION(BOOL, ChannelSetPosition, (DWORD handle, BassQword pos, DWORD mode), FALSE)
LYRAFEN_BASS_FUNCTION(BassQword, ChannelGetLength, (DWORD handle, DWORD mode), kBassBadQword)
// kBassAttribVolume: 0..1, clamped.
LYRAFEN_BASS_FUNCTION(BOOL, ChannelSetAttribute, (DWORD handle, DWORD attrib, float value), FALSE)
// The attribute's value as the stream applies it (after SetAttribute's clamping).
LYRAFEN_BASS_FUNCTION(BOOL, ChannelGetAttribute, (DWORD handle, DWORD attrib, float* value), FALSE)
LYRAFEN_BASS_FUNCTION(double, ChannelBytes2Seconds, (DWORD handle, BassQword pos), -1.0)
LYRAFEN_BASS_FUNCTION(BassQword, ChannelSeconds2Bytes, (DWORD handle, double pos), kBassBadQword)
// The tag block, valid while the stream lives, or NULL.
LYRAFEN_BASS_FUNCTION(const char*, ChannelGetTags, (DWORD handle, DWORD tags), NULL)
// With kBassDataFft256: 128 floats of the last 256 samples heard; the bytes of sample
// data used, or kBassBadDword.
LYRAFEN_BASS_FUNCTION(DWORD, ChannelGetData, (DWORD handle, void* buffer, DWORD length),
                      kBassBadDword)
