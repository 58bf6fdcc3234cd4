// The settings file beside the program: read when needed, written the moment it changes.
// The program reads and writes each setting through its accessor (state/settings.h); these
// are what the accessors are made of.
#pragma once
#include <string>

#include "state/settings_values.h"

namespace state {

// The stored text, or `fallback` when the file, the section or the key is missing.
std::string ReadSetting(const char* key, const char* fallback);
void WriteSetting(const char* key, const std::string& value);

// ReadSetting converted to a number and truncated; `fallback` when the key is missing.
int ReadSettingInt(const char* key, int fallback);

// The key holds exactly what WriteSetting(key, value) writes. The player's own values are
// compared so, by what the file holds, never by reading the file's text back as GBK: on a
// system whose code page cannot hold a value's GBK bytes, that reading is not the value.
bool SettingHolds(const char* key, const char* value);

// ReplayGain: the mode ("回放增益", 曲目 when unset), the pre-amp ("预增益") and the gain
// of files without ReplayGain ("无增益信息时"), whole dB within ±kMaxSettingGainDb (0 when
// unset), and whether a track's peak limits its gain ("防止削波", on unless "否").
GainMode ReplayGainMode();
void SetReplayGainMode(GainMode mode);
int ReplayGainPreampDb();
void SetReplayGainPreampDb(int db);
int UntaggedGainDb();
void SetUntaggedGainDb(int db);
bool PreventClipping();
void SetPreventClipping(bool on);

// Makes sure every value written so far is on disk, whatever the system caches.
void FlushSettings();

}  // namespace state
