/*
 * Implements each typed setting on top of the store's read, write and exact-match functions, and
 * picks the key, the default and the conversion for each one. On/off values are compared against
 * the file's exact yes or no text. Colours and window places choose their key from an enum. The
 * play mode, the volume and the resume point pass through the value converters.
 */
#include "state/settings.h"

#include "state/colors.h"
#include "state/settings_store.h"
#include "state/settings_values.h"

namespace state {

namespace {

// An on/off setting: the other value than its default only when the file holds exactly
// that value's text; anything else (unset, a hand-edited word) is the default.
bool ReadOnOff(const char* key, bool fallback) {
  return fallback ? !SettingHolds(key, kNo) : SettingHolds(key, kYes);
}

void WriteOnOff(const char* key, bool on) { WriteSetting(key, on ? kYes : kNo); }

// Background is the fallthrough, so any value outside the enum also maps to the background key.
const char* ColorKey(PlayerColor which) {
  switch (which) {
    case PlayerColor::Font:
      return kKeyFontColor;
    case PlayerColor::Spectrum:
      return kKeySpectrumColor;
    case PlayerColor::Background:
      break;
  }
  return kKeyBackgroundColor;
}

// As with ColorKey, any value that is not Font or Spectrum gets the background default.
int32_t DefaultColor(PlayerColor which) {
  switch (which) {
    case PlayerColor::Font:
      return kDefaultFontColor;
    case PlayerColor::Spectrum:
      return kDefaultSpectrumColor;
    case PlayerColor::Background:
      break;
  }
  return kDefaultBackgroundColor;
}

const char* PlaceKey(PlayerWindow which) {
  // Any value other than Playlist means the main window.
  return which == PlayerWindow::Playlist ? kKeyPlaylistWindowPlace : kKeyMainWindowPlace;
}

}  // namespace

bool ResumeOnStart() { return ReadOnOff(kKeyResume, true); }
void SetResumeOnStart(bool on) { WriteOnOff(kKeyResume, on); }

bool GlobalMediaKeys() { return ReadOnOff(kKeyGlobalMediaKeys, true); }
void SetGlobalMediaKeys(bool on) { WriteOnOff(kKeyGlobalMediaKeys, on); }

bool TitlesFromTags() { return ReadOnOff(kKeyTitlesFromTags, true); }
void SetTitlesFromTags(bool on) { WriteOnOff(kKeyTitlesFromTags, on); }

bool MinimiseToTray() { return ReadOnOff(kKeyMinimiseToTray, false); }
void SetMinimiseToTray(bool on) { WriteOnOff(kKeyMinimiseToTray, on); }

bool PlaylistShown() { return ReadOnOff(kKeyShowPlaylist, false); }
void SetPlaylistShown(bool shown) { WriteOnOff(kKeyShowPlaylist, shown); }

PlayMode PlayModeSetting() {
  // Each known mode is tested with SettingHolds, which compares the text as the file stores it
  // rather than reading it back as GBK.
  for (PlayMode mode : {PlayMode::LoopAll, PlayMode::RepeatOne, PlayMode::Shuffle}) {
    if (SettingHolds(kKeyPlayMode, PlayModeText(mode))) return mode;
  }
  // Unset reads as the default's text; any other text is one the player does not know.
  return PlayModeFromText(ReadSetting(kKeyPlayMode, kDefaultPlayMode)) == PlayMode::LoopAll
             ? PlayMode::LoopAll
             : PlayMode::Unknown;
}

std::string PlayModeSettingText() {
  const PlayMode mode = PlayModeSetting();
  // Unknown has no text of its own, so the label gets the file's text unchanged.
  if (mode != PlayMode::Unknown) return PlayModeText(mode);
  return ReadSetting(kKeyPlayMode, kDefaultPlayMode);
}

void SetPlayModeSetting(PlayMode mode) {
  if (mode != PlayMode::Unknown) WriteSetting(kKeyPlayMode, PlayModeText(mode));
}

int VolumeSetting() { return VolumeFromStored(ReadSetting(kKeyVolume, kDefaultVolume)); }
void SetVolumeSetting(int volume) { WriteSetting(kKeyVolume, StoredVolumeText(volume)); }

int32_t ColorSetting(PlayerColor which) {
  // For example, a stored 0x12345678 reads as 0x00345678.
  return ReadSettingInt(ColorKey(which), DefaultColor(which)) & 0x00FFFFFF;
}
void SetColorSetting(PlayerColor which, int32_t color) {
  WriteSetting(ColorKey(which), IntToText(color));
}

ResumePoint ResumePointSetting() {
  ResumePoint point;
  point.row = ReadSettingInt(kKeyLastRow, -1);
  // Seconds are read as a double rather than through ReadSettingInt, so a fractional place
  // survives; DoubleToText writes 13 significant digits back.
  point.seconds = ToNumber(ReadSetting(kKeyLastSeconds, "0"));
  point.playing = ReadOnOff(kKeyLastPlaying, false);
  return point;
}

void SetResumePointSetting(const ResumePoint& point) {
  WriteSetting(kKeyLastRow, IntToText(point.row));
  WriteSetting(kKeyLastSeconds, DoubleToText(point.seconds));
  WriteOnOff(kKeyLastPlaying, point.playing);
}

bool WindowPlaceSetting(PlayerWindow which, int& left, int& top) {
  // An unset key reads as empty text, which has no comma, so the result is false and left and top
  // stay as they were.
  return WindowPlaceFromText(ReadSetting(PlaceKey(which), ""), left, top);
}

void SetWindowPlaceSetting(PlayerWindow which, int left, int top) {
  WriteSetting(PlaceKey(which), WindowPlaceText(left, top));
}

}  // namespace state
