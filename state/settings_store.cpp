#include "state/settings_store.h"

#include <windows.h>

#include "state/paths.h"
#include "state/settings_values.h"

namespace state {

std::string ReadSetting(const char* key, const char* fallback) {
  // Grow until the value fits: the profile API truncates silently.
  std::string buf(256, '\0');
  for (;;) {
    DWORD n = GetPrivateProfileStringA(kSettingsSection, key, fallback, buf.data(),
                                       static_cast<DWORD>(buf.size()), SettingsPath.c_str());
    if (n < buf.size() - 2 || buf.size() >= (1u << 20)) {
      buf.resize(n);
      return buf;
    }
    buf.assign(buf.size() * 4, '\0');
  }
}

void WriteSetting(const char* key, const std::string& value) {
  WritePrivateProfileStringA(kSettingsSection, key, value.c_str(), SettingsPath.c_str());
}

void FlushSettings() {
  // All three names empty: the profile API writes out what it holds for this file.
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, SettingsPath.c_str());
}

bool TitlesFromTags() {
  return ReadSetting(kKeyTitlesFromTags, kTitlesFromTagsYes) != kTitlesFromTagsNo;
}

void SetTitlesFromTags(bool on) {
  WriteSetting(kKeyTitlesFromTags, on ? kTitlesFromTagsYes : kTitlesFromTagsNo);
}

int ReadSettingInt(const char* key, int fallback) {
  return Truncate(ToNumber(ReadSetting(key, IntToText(fallback).c_str())));
}

}  // namespace state
