#include "state/settings_store.h"

#include <windows.h>

#include "state/paths.h"
#include "state/settings_values.h"
#include "text/code_page.h"
#include "text/utf8.h"

namespace state {

namespace {

// The file holds the player's own texts as the ANSI profile functions wrote them from GBK
// bytes, where the system's code page holds those bytes; each text is given to the wide
// functions as the system made it of them, so the file keeps its bytes (text/code_page.h).
std::wstring Stored(const char* text) { return text::Wide(text::OwnTextAsStored(text)); }

// The text the file holds for `key`, as the wide functions give it.
std::wstring ReadStored(const char* key, const char* fallback) {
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
      return buf;
    }
    buf.assign(buf.size() * 4, L'\0');
  }
}

}  // namespace

std::string ReadSetting(const char* key, const char* fallback) {
  return text::OwnTextFromStored(text::Utf8(ReadStored(key, fallback)));
}

bool SettingHolds(const char* key, const char* value) {
  // A missing key reads as empty, which holds no value.
  return *value != '\0' && ReadStored(key, "") == Stored(value);
}

void WriteSetting(const char* key, const std::string& value) {
  WritePrivateProfileStringW(Stored(kSettingsSection).c_str(), Stored(key).c_str(),
                             Stored(value.c_str()).c_str(), text::Wide(SettingsPath).c_str());
}

void FlushSettings() {
  // All three names empty: the profile API writes out what it holds for this file.
  WritePrivateProfileStringW(nullptr, nullptr, nullptr, text::Wide(SettingsPath).c_str());
}

GainMode ReplayGainMode() {
  // Compared as the file holds them, as every value the player writes.
  for (GainMode mode : {GainMode::Off, GainMode::Track, GainMode::Album})
    if (SettingHolds(kKeyReplayGainMode, GainModeText(mode))) return mode;
  return kDefaultGainMode;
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

bool PreventClipping() { return !SettingHolds(kKeyPreventClipping, kNo); }

void SetPreventClipping(bool on) { WriteSetting(kKeyPreventClipping, on ? kYes : kNo); }

int ReadSettingInt(const char* key, int fallback) {
  return Truncate(ToNumber(ReadSetting(key, IntToText(fallback).c_str())));
}

}  // namespace state
