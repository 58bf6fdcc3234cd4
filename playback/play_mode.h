// The play mode is the text of the mode label; these are its three known values and the
// five mode buttons' click table.
#pragma once

namespace playback {

inline constexpr const char* kLoopAllText = "全部循环";
inline constexpr const char* kRepeatOneText = "单曲循环";
inline constexpr const char* kShuffleText = "随机循环";

enum class ModeButton { Loop1, Single, Loop2, Shuffle2, Shuffle1 };

// What a click on a mode button makes of the label and of the five buttons' visibility.
struct ModeButtonEffect {
  const char* label;
  bool loop1, loop2, single, shuffle1, shuffle2;
};

ModeButtonEffect EffectOf(ModeButton clicked);

// The button whose handler start-up runs to show a stored mode; false for any other text,
// which leaves all five buttons hidden.
bool StartupButtonFor(const char* modeText, ModeButton* button);

}  // namespace playback
