// The settings file beside the program: read when needed, written the moment it changes.
#pragma once
#include <string>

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

// Makes sure every value written so far is on disk, whatever the system caches.
void FlushSettings();

}  // namespace state
