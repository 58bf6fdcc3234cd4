// The binary interface between the audio library and its add-on DLLs.
//
// An add-on exports one C function, LyrafenAudioPlugin, returning a table that stays
// valid while the add-on is loaded. Only C types cross the boundary: each DLL links its
// own C++ runtime, so objects are created, used and destroyed on the side that made them.
//
// An add-on: four functions over its own decoder state, and the table that names them.
//
//   static void* Open(const LyrafenPluginSource* source, LyrafenPluginFormat* format) {
//     char magic[4];
//     if (source->readAt(source->context, 0, magic, 4) != 4 || memcmp(magic, "MINE", 4) != 0)
//       return NULL;                     /* not this add-on's format: the next one tries */
//     MyState* s = MyOpen(source);       /* may keep `source` until Close */
//     if (s && format) {
//       format->sampleRate = 44100;
//       format->channels = 2;
//       format->lengthFrames = MyLength(s); /* -1 when unknown */
//       format->channelMask = 0;            /* the usual speakers of 2 channels */
//     }
//     return s;
//   }
//   static size_t Read(void* d, float* out, size_t frames) { return MyRead(d, out, frames); }
//   static int Seek(void* d, int64_t frame) { return MySeek(d, frame); }  /* 1 done, 0 not */
//   static void Close(void* d) { MyClose(d); }
//
//   static const LyrafenAudioPluginTable kTable = {LYRAFEN_PLUGIN_ABI, "Mine", Open, Read,
//                                                  Seek, Close};
//   __declspec(dllexport) const LyrafenAudioPluginTable* LyrafenAudioPlugin(void) {
//     return &kTable;                    /* extern "C" in C++ */
//   }
//
// Read gives interleaved floats in [-1, 1], at most `frames` frames; 0 is the end. Our
// C++ add-ons have audiolib/addon_table.h write the four functions from a DecoderOpener:
//   return audiolib::AddonTable<&audiolib::flac::OpenFlacDecoder>::Get("FLAC");
//
// The library's side: LoadLibrary the DLL, GetProcAddress(module,
// LYRAFEN_PLUGIN_ENTRY_NAME), call it, check `abi`, then open/read/seek/close per stream.
//
// Versions: 2 added the format's channel mask. An add-on of version 1 still loads; its
// format never has the field, so its channels are the usual speakers of their count.
// 3 added `length` at the end of the table: a length given at open may be an estimate that
// the add-on's own pass over the file replaces later. A table of version 1 or 2 ends before
// it, and its length at open is final.
#pragma once
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define LYRAFEN_PLUGIN_ABI 3
/* The first version: a format without the channel mask. */
#define LYRAFEN_PLUGIN_ABI_1 1
/* The second: a table without `length`. */
#define LYRAFEN_PLUGIN_ABI_2 2

typedef struct LyrafenPluginSource {
  void* context;
  int64_t (*size)(void* context);
  size_t (*readAt)(void* context, int64_t offset, void* buffer, size_t n);
} LyrafenPluginSource;

typedef struct LyrafenPluginFormat {
  int32_t sampleRate;
  int32_t channels;
  int64_t lengthFrames; /* -1 when unknown */
  /* Version 2 on: the speakers of the channels, in order, as WAVE speaker bits (front
     left = 1, front right = 2, centre = 4, LFE = 8, back left = 0x10, ..., back centre =
     0x100, side left = 0x200, ...): the channels are those speakers in ascending bit
     order. 0 for the usual layout of the channel count (the WAVE order). An add-on of
     version 1 knows nothing of it: the library reads it only from version 2. */
  uint32_t channelMask;
} LyrafenPluginFormat;

typedef struct LyrafenAudioPluginTable {
  uint32_t abi; /* LYRAFEN_PLUGIN_ABI (or an earlier version from an older add-on) */
  const char* name;
  /* Returns a decoder handle, or NULL when the source is not this add-on's format.
     The source stays valid until close. */
  void* (*open)(const LyrafenPluginSource* source, LyrafenPluginFormat* format);
  size_t (*read)(void* decoder, float* out, size_t frames);
  int (*seek)(void* decoder, int64_t frame);
  void (*close)(void* decoder);
  /* Version 3 on, may be NULL: the stream's length now into *frames (-1 when unknown).
     Returns 1 when it is exact and final, 0 while it is an estimate (the container's figure)
     that a pass over the file, under way on the add-on's own thread, replaces when it
     ends. Safe to call on any thread, also while read or seek runs. The library never
     reads this field from a table of an earlier version. */
  int (*length)(void* decoder, int64_t* frames);
} LyrafenAudioPluginTable;

typedef const LyrafenAudioPluginTable* (*LyrafenAudioPluginEntry)(void);
#define LYRAFEN_PLUGIN_ENTRY_NAME "LyrafenAudioPlugin"

#ifdef __cplusplus
}
#endif
