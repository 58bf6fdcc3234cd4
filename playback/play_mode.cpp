#include "playback/play_mode.h"

namespace playback {

using state::PlayMode;

ModeButtonEffect EffectOf(ModeButton clicked) {
  // The left place cycles loop-all / repeat-one; the right place toggles shuffle; leaving
  // shuffle by either place gives loop-all.
  switch (clicked) {
    case ModeButton::Loop1:
      return {PlayMode::RepeatOne, false, false, true, false, true};
    case ModeButton::Shuffle2:
      return {PlayMode::Shuffle, false, true, false, true, false};
    case ModeButton::Single:
    case ModeButton::Loop2:
    case ModeButton::Shuffle1:
      break;
  }
  return {PlayMode::LoopAll, true, false, false, false, true};
}

bool StartupButtonFor(PlayMode mode, ModeButton* button) {
  switch (mode) {
    case PlayMode::LoopAll:
      *button = ModeButton::Loop2;
      return true;
    case PlayMode::RepeatOne:
      *button = ModeButton::Loop1;
      return true;
    case PlayMode::Shuffle:
      *button = ModeButton::Shuffle2;
      return true;
    case PlayMode::Unknown:
      break;
  }
  return false;
}

}  // namespace playback
