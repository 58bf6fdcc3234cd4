// The settings file beside the program: read when needed, written the moment it changes.
#pragma once
#include <string>

#include "state/settings_values.h"

namespace state {

// The stored text, or `fallback` when the file, the section or the key is missing.
std::string ReadSetting(const char* key, const char* fallback);
void WriteSetting(const char* key, const std::string& value);

// ReadSetting converted to a number and truncated (the colors); `fallback` when the key is
// missing.
int ReadSettingInt(const char* key, int fallback);

// The setting "从标签读取歌曲名": rows take their song names from their files' tags
// unless the file says "否".
bool TitlesFromTags();
void SetTitlesFromTags(bool on);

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
