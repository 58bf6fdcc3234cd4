/*
 * Converts between play modes and the texts that the settings file and the label hold, using one
 * table searched in order, and maps the audio library's stream state numbers onto StreamState.
 */
#include "state/playback_state.h"

namespace state {

namespace {

struct ModeName {
  PlayMode mode;
  const char* text;
};
constexpr ModeName kModeNames[] = {
    {PlayMode::LoopAll, "全部循环"},
    {PlayMode::RepeatOne, "单曲循环"},
    {PlayMode::Shuffle, "随机循环"},
};

}  // namespace

PlayMode PlayModeFromText(std::string_view text) {
  for (const ModeName& m : kModeNames)
    if (text == m.text) return m.mode;
  return PlayMode::Unknown;
}

const char* PlayModeText(PlayMode mode) {
  for (const ModeName& m : kModeNames)
    if (mode == m.mode) return m.text;
  // Unknown matches no table entry, so it gets the empty text, and SetPlayModeSetting then writes
  // nothing for it.
  return "";
}

StreamState StreamStateOf(int libraryValue) {
  switch (libraryValue) {
    case 1:
      return StreamState::Playing;
    case 2:
      return StreamState::Stalled;
    case 3:
      return StreamState::Paused;
    default:
      return StreamState::Stopped;
  }
}

}  // namespace state
