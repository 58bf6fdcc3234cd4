// The five mode buttons' click table: which mode a click chooses and which buttons show.
#pragma once
#include "state/playback_state.h"

namespace playback {

enum class ModeButton { Loop1, Single, Loop2, Shuffle2, Shuffle1 };

// What a click on a mode button makes of the mode and of the five buttons' visibility.
struct ModeButtonEffect {
  state::PlayMode mode;
  bool loop1, loop2, single, shuffle1, shuffle2;
};

ModeButtonEffect EffectOf(ModeButton clicked);

// The button whose handler start-up runs to show a stored mode; false for Unknown, which
// leaves all five buttons hidden.
bool StartupButtonFor(state::PlayMode mode, ModeButton* button);

}  // namespace playback
