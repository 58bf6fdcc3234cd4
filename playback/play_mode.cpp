#include "playback/play_mode.h"

#include <cstring>

namespace playback {

ModeButtonEffect EffectOf(ModeButton clicked) {
  // The left place cycles loop-all / repeat-one; the right place toggles shuffle; leaving
  // shuffle by either place gives loop-all.
  switch (clicked) {
    case ModeButton::Loop1:
      return {kRepeatOneText, false, false, true, false, true};
    case ModeButton::Shuffle2:
      return {kShuffleText, false, true, false, true, false};
    case ModeButton::Single:
    case ModeButton::Loop2:
    case ModeButton::Shuffle1:
      break;
  }
  return {kLoopAllText, true, false, false, false, true};
}

bool StartupButtonFor(const char* modeText, ModeButton* button) {
  if (std::strcmp(modeText, kLoopAllText) == 0) {
    *button = ModeButton::Loop2;
  } else if (std::strcmp(modeText, kRepeatOneText) == 0) {
    *button = ModeButton::Loop1;
  } else if (std::strcmp(modeText, kShuffleText) == 0) {
    *button = ModeButton::Shuffle2;
  } else {
    return false;
  }
  return true;
}

}  // namespace playback
