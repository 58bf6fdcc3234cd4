// The settings file's keys, defaults and value conversions, of which the accessors of
// state/settings.h are made.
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

// ReplayGain: which gain of the tags plays ("关闭", "曲目", "专辑"), the pre-amp added to
// it, the gain of files whose tags have none (both whole dB, "-15" to "15") and whether a
// track's peak limits its gain ("是" / "否").
inline constexpr const char* kKeyReplayGainMode = "回放增益";
inline constexpr const char* kKeyReplayGainPreamp = "预增益";
inline constexpr const char* kKeyUntaggedGain = "无增益信息时";
inline constexpr const char* kKeyPreventClipping = "防止削波";

// Every on/off setting's values.
inline constexpr const char* kYes = "是";
inline constexpr const char* kNo = "否";

inline constexpr const char* kDefaultPlayMode = "全部循环";
inline constexpr const char* kDefaultVolume = "100";

// Which of a file's ReplayGain values plays: none, the track's, or the album's (the
// track's where the file has no album gain).
enum class GainMode { Off, Track, Album };
inline constexpr GainMode kDefaultGainMode = GainMode::Track;  // changes only tagged files
// "关闭", "曲目", "专辑"; a text the player does not know reads as the default.
const char* GainModeText(GainMode mode);
GainMode GainModeFromText(const std::string& text);
// The pre-amp and the untagged files' gain: whole dB within this, either way.
inline constexpr int kMaxSettingGainDb = 15;
// A stored gain: its number cut to a whole dB and held within kMaxSettingGainDb; 0 for
// text without a number.
int GainDbFromText(const std::string& text);

// Leading blanks, an optional sign, digits, an optional fraction and exponent, as far as
// they go; text without a number gives 0.
double ToNumber(const std::string& text);
// Cut toward zero to a 32-bit integer (out-of-range values saturate instead of being
// undefined).
int32_t Truncate(double value);
std::string IntToText(int64_t value);    // "%d"
std::string DoubleToText(double value);  // "%.13g"

// The volume ("音量大小") is stored as a percentage, twice the volume bar's pixels.
std::string StoredVolumeText(int volume);
// The stored percentage halved and cut toward zero; a hand-edited value outside 0 to 100
// is held to the bar's range rather than amplifying past full scale.
int VolumeFromStored(const std::string& storedText);

// A window's place as stored: its left and top, "left,top", each a whole decimal number
// (screen coordinates may be negative on a monitor left of the main one).
std::string WindowPlaceText(int left, int top);
// Reads what WindowPlaceText wrote; false for anything else (blanks, a missing or extra
// part, a number past 32 bits), which leaves the window at its default place.
bool WindowPlaceFromText(const std::string& text, int& left, int& top);

}  // namespace state
