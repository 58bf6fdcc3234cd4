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

inline constexpr const char* kDefaultPlayMode = "全部循环";
inline constexpr const char* kDefaultVolume = "100";
inline constexpr const char* kShowPlaylistYes = "是";
inline constexpr const char* kShowPlaylistNo = "否";

// Leading blanks, an optional sign, digits, an optional fraction and exponent, as far as
// they go; text without a number gives 0.
double ToNumber(const std::string& text);
// Cut toward zero to a 32-bit integer (out-of-range values saturate instead of being
// undefined).
int32_t Truncate(double value);
std::string IntToText(int64_t value);    // "%d"
std::string DoubleToText(double value);  // "%.13g"

}  // namespace state
