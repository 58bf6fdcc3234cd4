#include "state/settings_store.h"

#include <windows.h>

#include "state/paths.h"
#include "state/settings_values.h"
#include "text/code_page.h"
#include "text/utf8.h"

namespace state {

namespace {

// The file holds the player's own texts as the ANSI profile functions wrote them from GBK
// bytes: each text is given to the wide functions as the system made it of those bytes, so
// the file keeps its bytes on every system.
std::wstring Stored(const char* text) { return text::Wide(text::OwnTextAsSystemSawIt(text)); }

}  // namespace

std::string ReadSetting(const char* key, const char* fallback) {
  // Grow until the value fits: the profile API truncates silently.
  const std::wstring section = Stored(kSettingsSection), name = Stored(key);
  const std::wstring otherwise = Stored(fallback ? fallback : "");
  const std::wstring path = text::Wide(SettingsPath);
  std::wstring buf(256, L'\0');
  for (;;) {
    DWORD n = GetPrivateProfileStringW(section.c_str(), name.c_str(), otherwise.c_str(), buf.data(),
                                       static_cast<DWORD>(buf.size()), path.c_str());
    if (n < buf.size() - 2 || buf.size() >= (1u << 20)) {
      buf.resize(n);
      break;
    }
    buf.assign(buf.size() * 4, L'\0');
  }
  return text::OwnTextFromWhatSystemHolds(text::Utf8(buf));
}

void WriteSetting(const char* key, const std::string& value) {
  WritePrivateProfileStringW(Stored(kSettingsSection).c_str(), Stored(key).c_str(),
                             Stored(value.c_str()).c_str(), text::Wide(SettingsPath).c_str());
}

void FlushSettings() {
  // All three names empty: the profile API writes out what it holds for this file.
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, text::Wide(SettingsPath).c_str());
}

bool TitlesFromTags() {
  return ReadSetting(kKeyTitlesFromTags, kTitlesFromTagsYes) != kTitlesFromTagsNo;
}

void SetTitlesFromTags(bool on) {
  WriteSetting(kKeyTitlesFromTags, on ? kTitlesFromTagsYes : kTitlesFromTagsNo);
}

GainMode ReplayGainMode() {
  return GainModeFromText(ReadSetting(kKeyReplayGainMode, GainModeText(kDefaultGainMode)));
}

void SetReplayGainMode(GainMode mode) { WriteSetting(kKeyReplayGainMode, GainModeText(mode)); }

int ReplayGainPreampDb() { return GainDbFromText(ReadSetting(kKeyReplayGainPreamp, "0")); }

void SetReplayGainPreampDb(int db) {
  WriteSetting(kKeyReplayGainPreamp, IntToText(GainDbFromText(IntToText(db))));
}

int UntaggedGainDb() { return GainDbFromText(ReadSetting(kKeyUntaggedGain, "0")); }

void SetUntaggedGainDb(int db) {
  WriteSetting(kKeyUntaggedGain, IntToText(GainDbFromText(IntToText(db))));
}

bool PreventClipping() { return ReadSetting(kKeyPreventClipping, kYes) != kNo; }

void SetPreventClipping(bool on) { WriteSetting(kKeyPreventClipping, on ? kYes : kNo); }

int ReadSettingInt(const char* key, int fallback) {
  return Truncate(ToNumber(ReadSetting(key, IntToText(fallback).c_str())));
}

}  // namespace state
