// The binary interface between the audio library and its add-on DLLs.
//
// An add-on exports one C function, LyrafenAudioPlugin, returning a table that stays
// valid while the add-on is loaded. Only C types cross the boundary: each DLL links its
// own C++ runtime, so objects are created, used and destroyed on the side that made them.
#pragma once
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define LYRAFEN_PLUGIN_ABI 1

typedef struct LyrafenPluginSource {
  void* context;
  int64_t (*size)(void* context);
  size_t (*readAt)(void* context, int64_t offset, void* buffer, size_t n);
} LyrafenPluginSource;

typedef struct LyrafenPluginFormat {
  int32_t sampleRate;
  int32_t channels;
  int64_t lengthFrames; /* -1 when unknown */
} LyrafenPluginFormat;

typedef struct LyrafenAudioPluginTable {
  uint32_t abi; /* LYRAFEN_PLUGIN_ABI */
  const char* name;
  /* Returns a decoder handle, or NULL when the source is not this add-on's format.
     The source stays valid until close. */
  void* (*open)(const LyrafenPluginSource* source, LyrafenPluginFormat* format);
  size_t (*read)(void* decoder, float* out, size_t frames);
  int (*seek)(void* decoder, int64_t frame);
  void (*close)(void* decoder);
} LyrafenAudioPluginTable;

typedef const LyrafenAudioPluginTable* (*LyrafenAudioPluginEntry)(void);
#define LYRAFEN_PLUGIN_ENTRY_NAME "LyrafenAudioPlugin"

#ifdef __cplusplus
}
#endif
