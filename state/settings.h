// Every setting of the settings file, one typed accessor each: its key, its default and its
// conversion written once, here. A reader asks the accessor, never the file
// (state/settings_store.h is what these are made of); a value is stored the moment it is
// set. Each key's bytes in the file, and each value's, are those earlier copies wrote
// (state/settings_values.h has the keys and value texts).
#pragma once
#include <cstdint>
#include <string>

#include "state/playback_state.h"

namespace state {

// "恢复播放": the last track, its place and the windows' places come back at start; on
// unless the file says "否".
bool ResumeOnStart();
void SetResumeOnStart(bool on);

// "全局媒体键": the media keys work while another program is in front; on unless "否".
bool GlobalMediaKeys();
void SetGlobalMediaKeys(bool on);

// "从标签读取歌曲名": rows take their song names from their files' tags; on unless "否".
bool TitlesFromTags();
void SetTitlesFromTags(bool on);

// "最小化到通知区域": the minimise button hides the player into the notification area;
// off unless "是".
bool MinimiseToTray();
void SetMinimiseToTray(bool on);

// "显示列表": the playlist window shows at start; off unless "是".
bool PlaylistShown();
void SetPlaylistShown(bool shown);

// "播放模式": loop-all when unset. A text the player does not know reads as
// PlayMode::Unknown and stays in the file; PlayModeSettingText gives it as it is, for the
// label.
PlayMode PlayModeSetting();
std::string PlayModeSettingText();
// Writes the mode's text; Unknown, which has none, writes nothing.
void SetPlayModeSetting(PlayMode mode);

// "音量大小": the volume in volume-bar pixels (0 to kVolumeMax), stored as a percentage;
// full when unset.
int VolumeSetting();
void SetVolumeSetting(int volume);

// "背景颜色", "字体颜色", "频谱颜色": 0x00BBGGRR, the defaults of state/colors.h when unset.
// A color reads as its low 24 bits: a high byte that a hand-edited or damaged file leaves
// would make GDI take the value for a palette index, or for no color at all.
enum class PlayerColor { Background, Font, Spectrum };
int32_t ColorSetting(PlayerColor which);
void SetColorSetting(PlayerColor which, int32_t color);

// "上次曲目", "上次位置", "上次播放中": where the user left off. Unset: no row (-1), 0
// seconds, not playing.
struct ResumePoint {
  int row = -1;
  double seconds = 0;
  bool playing = false;
};
ResumePoint ResumePointSetting();
void SetResumePointSetting(const ResumePoint& point);

// "主窗口位置", "列表窗口位置": a window's left and top. False when unset or unreadable,
// which leaves the window where it is.
enum class PlayerWindow { Main, Playlist };
bool WindowPlaceSetting(PlayerWindow which, int& left, int& top);
void SetWindowPlaceSetting(PlayerWindow which, int left, int top);

}  // namespace state
