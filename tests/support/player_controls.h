// The player's controls as a test finds them from another process: by the place of the
// control's window in its window's client area and, where controls share a place, by the
// caption or the width that tells them apart. Every place and caption is written here once;
// tests/forms/control_places_test.cpp holds each entry to the forms that make the controls.
#pragma once

namespace testsupport {

struct ControlPlace {
  int x = 0, y = 0;
  const char* text = nullptr;  // the caption to match; null: whatever the control shows
  int width = 0;               // the width to match; 0: any
};

// The same place, whatever the control's caption: the captions are the player's GBK texts,
// which read differently where the system's code page is another.
constexpr ControlPlace AnyCaption(ControlPlace place) {
  place.text = nullptr;
  return place;
}

namespace main_window {

inline constexpr ControlPlace kTitleLabel{20, 21};
inline constexpr ControlPlace kTrackNumberLabel{20, 48};
inline constexpr ControlPlace kElapsedTimeLabel{232, 48};
inline constexpr ControlPlace kPlayModeLabel{20, 73};
inline constexpr ControlPlace kPlayStateLabel{228, 73};
inline constexpr ControlPlace kSeekTrack{20, 101, nullptr, 260};
inline constexpr ControlPlace kVolumeTrack{229, 134, nullptr, 51};
inline constexpr ControlPlace kPreviousButton{98, 123, "上一曲"};
inline constexpr ControlPlace kPlayButton{133, 118, "播放"};
inline constexpr ControlPlace kPauseButton{133, 118, "暂停"};
inline constexpr ControlPlace kNextButton{178, 123, "下一曲"};
inline constexpr ControlPlace kShowPlaylistButton{20, 126, "显示"};
inline constexpr ControlPlace kHidePlaylistButton{20, 126, "隐藏"};
// The play-mode buttons: the loop-all and repeat-one buttons share the first place (one
// of the three shows), the two shuffle buttons the second.
inline constexpr ControlPlace kLoopModeButton{47, 127, "按钮"};
inline constexpr ControlPlace kShuffleButton{71, 127, ""};
inline constexpr ControlPlace kMuteButton{215, 129, "音量开"};
inline constexpr ControlPlace kUnmuteButton{215, 129, "音量关"};
inline constexpr ControlPlace kMinimizeButton{267, 1, "最小化"};
inline constexpr ControlPlace kCloseButton{283, 2, "关闭"};

}  // namespace main_window

namespace settings_window {

inline constexpr ControlPlace kBackgroundPicker{205, 32, ""};
inline constexpr ControlPlace kFontPicker{205, 64, ""};
inline constexpr ControlPlace kSpectrumPicker{205, 96, ""};
// The swatches showing the three colors, each 50 × 20.
inline constexpr ControlPlace kBackgroundSwatch{96, 32, nullptr, 50};
inline constexpr ControlPlace kFontSwatch{96, 64, nullptr, 50};
inline constexpr ControlPlace kSpectrumSwatch{96, 96, nullptr, 50};
inline constexpr ControlPlace kRestoreDefaultsButton{220, 120, "恢复默认"};

}  // namespace settings_window

}  // namespace testsupport
