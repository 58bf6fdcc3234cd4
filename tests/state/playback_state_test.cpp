// The playback state's two enums and the texts and codes they are read from.
#include "state/playback_state.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using state::PlayMode;
using state::StreamState;

TEST(PlaybackState, PlayModeFromTheStoredTextAndBack) {
  const struct {
    std::string text;
    PlayMode mode;
  } cases[] = {
      {"全部循环", PlayMode::LoopAll},
      {"单曲循环", PlayMode::RepeatOne},
      {"随机循环", PlayMode::Shuffle},
      // Anything else, a hand-edited file's or a damaged one's, is not a mode.
      {"乱序", PlayMode::Unknown},
      {"", PlayMode::Unknown},
      {"全部循环 ", PlayMode::Unknown},
      {"全部", PlayMode::Unknown},
      {std::string("全部循环\0x", 10), PlayMode::Unknown},
      {"Loop all", PlayMode::Unknown},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(state::PlayModeFromText(c.text), c.mode) << c.text;
    // A known mode is stored as the very text it was read from.
    if (c.mode != PlayMode::Unknown) {
      EXPECT_EQ(state::PlayModeText(c.mode), c.text);
    }
  }
  EXPECT_STREQ(state::PlayModeText(PlayMode::Unknown), "");
}

TEST(PlaybackState, StreamStateFromTheLibrarysCode) {
  const struct {
    int code;
    StreamState state;
  } cases[] = {
      {0, StreamState::Stopped}, {1, StreamState::Playing}, {2, StreamState::Stalled},
      {3, StreamState::Paused},  {4, StreamState::Stopped}, {-1, StreamState::Stopped},
  };
  for (const auto& c : cases) EXPECT_EQ(state::StreamStateOf(c.code), c.state) << c.code;
}

}  // namespace
