/*
 * Maps a stream state to the window's caption, its state label, the offered button and whether the
 * timers run.
 */
#include "playback/state_display.h"

namespace playback {

StateDisplay DisplayFor(state::StreamState streamState) {
  switch (streamState) {
    case state::StreamState::Playing:
    case state::StreamState::Stalled:
      // Stalled falls through to Playing, so a stalled stream still offers pause and keeps the
      // timers running.
      return {"Lyrafen - [正在播放]", "状态:播放", false, true};
    case state::StreamState::Paused:
      return {"Lyrafen - [暂停播放]", "状态:暂停", true, false};
    case state::StreamState::Stopped:
      break;
  }
  return {"Lyrafen", "状态:停止", true, false};
}

}  // namespace playback
