// What the main window shows for the playback state: the caption, the state label, which
// of play and pause is offered, and whether the two timers run.
#pragma once
#include "state/playback_state.h"

namespace playback {

struct StateDisplay {
  const char* caption;
  const char* stateLabel;
  // The play button is shown and the pause button hidden, or the other way round.
  bool offersPlay;
  // The progress and spectrum ticks; off, time, title scroll and spectrum stand still.
  bool timersRun;
};

// Playing (and stalled, which is still under way) offers pause; paused and stopped offer
// play.
StateDisplay DisplayFor(state::StreamState streamState);

}  // namespace playback
