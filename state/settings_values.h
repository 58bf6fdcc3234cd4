// The settings file's keys, defaults and value conversions.
#pragma once
#include <cstdint>
#include <string>

namespace state {

inline constexpr const char* kSettingsFileName = "配置文件.ini";
inline constexpr const char* kSettingsSection = "配置设置";

inline constexpr const char* kKeyPlayMode = "播放模式";
inline constexpr const char* kKeyBackgroundColor = "背景颜色";
inline constexpr const char* kKeyFontColor = "字体颜色";
inline constexpr const char* kKeySpectrumColor = "频谱颜色";
inline constexpr const char* kKeyVolume = "音量大小";
inline constexpr const char* kKeyShowPlaylist = "显示列表";
inline constexpr const char* kKeyTitlesFromTags = "从标签读取歌曲名";

// The player's keys and what it resumes; all written as "是" / "否" or numbers.
inline constexpr const char* kKeyGlobalMediaKeys = "全局媒体键";
inline constexpr const char* kKeyResume = "恢复播放";
// The minimise button hides the player into the notification area ("否" when unset).
inline constexpr const char* kKeyMinimiseToTray = "最小化到通知区域";
inline constexpr const char* kKeyLastRow = "上次曲目";
inline constexpr const char* kKeyLastSeconds = "上次位置";
inline constexpr const char* kKeyLastPlaying = "上次播放中";
inline constexpr const char* kKeyMainWindowPlace = "主窗口位置";
inline constexpr const char* kKeyPlaylistWindowPlace = "列表窗口位置";

inline constexpr const char* kYes = "是";
inline constexpr const char* kNo = "否";

inline constexpr const char* kDefaultPlayMode = "全部循环";
inline constexpr const char* kDefaultVolume = "100";
inline constexpr const char* kShowPlaylistYes = "是";
inline constexpr const char* kShowPlaylistNo = "否";
inline constexpr const char* kTitlesFromTagsYes = "是";
inline constexpr const char* kTitlesFromTagsNo = "否";

// Leading blanks, an optional sign, digits, an optional fraction and exponent, as far as
// they go; text without a number gives 0.
double ToNumber(const std::string& text);
// Cut toward zero to a 32-bit integer (out-of-range values saturate instead of being
// undefined).
int32_t Truncate(double value);
std::string IntToText(int64_t value);    // "%d"
std::string DoubleToText(double value);  // "%.13g"

// A window's place as stored: its left and top, "left,top", each a whole decimal number
// (screen coordinates may be negative on a monitor left of the main one).
std::string WindowPlaceText(int left, int top);
// Reads what WindowPlaceText wrote; false for anything else (blanks, a missing or extra
// part, a number past 32 bits), which leaves the window at its default place.
bool WindowPlaceFromText(const std::string& text, int& left, int& top);

}  // namespace state
