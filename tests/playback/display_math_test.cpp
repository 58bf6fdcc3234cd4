// The numbers and texts behind the main window's playback display: the state shown,
// elapsed time, title scroll, the seek bar and the volume bar.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "playback/elapsed_time.h"
#include "playback/seek_bar.h"
#include "playback/state_display.h"
#include "playback/title_scroll.h"
#include "playback/volume_levels.h"

namespace {

using namespace playback;

TEST(StateDisplay, EachStreamStateShowsItsCaptionLabelButtonAndTimers) {
  using state::StreamState;
  const struct {
    StreamState state;
    const char* caption;
    const char* label;
    bool offersPlay, timersRun;
  } cases[] = {
      {StreamState::Stopped, "Lyrafen", "状态:停止", true, false},
      {StreamState::Playing, "Lyrafen - [正在播放]", "状态:播放", false, true},
      // Stalled is still under way: waiting for data is not a pause.
      {StreamState::Stalled, "Lyrafen - [正在播放]", "状态:播放", false, true},
      {StreamState::Paused, "Lyrafen - [暂停播放]", "状态:暂停", true, false},
  };
  for (const auto& c : cases) {
    const StateDisplay d = DisplayFor(c.state);
    const int code = static_cast<int>(c.state);
    EXPECT_STREQ(d.caption, c.caption) << code;
    EXPECT_STREQ(d.stateLabel, c.label) << code;
    EXPECT_EQ(d.offersPlay, c.offersPlay) << code;
    EXPECT_EQ(d.timersRun, c.timersRun) << code;
  }
}

TEST(ElapsedText, KeepsTheLastTwoDigitsOfEachField) {
  const struct {
    int64_t seconds;
    const char* text;
  } cases[] = {
      {0, "00:00"},
      {5, "00:05"},
      {65, "01:05"},
      {600, "10:00"},
      {59 * 60 + 59, "59:59"},
      {100 * 60 + 5, "00:05"},
      {125 * 60, "25:00"},
      {-1, "00:00"},
      {int64_t{1} << 40, "96:16"},
  };
  for (const auto& c : cases) EXPECT_EQ(ElapsedText(c.seconds), c.text) << c.seconds;
}

TEST(ElapsedText, SecondsAreCutTowardZero) {
  EXPECT_EQ(WholeSeconds(1.999), 1);
  EXPECT_EQ(WholeSeconds(65.0), 65);
  EXPECT_EQ(WholeSeconds(-0.5), 0);
  EXPECT_EQ(WholeSeconds(std::nan("")), 0);
  EXPECT_EQ(WholeSeconds(1e300), std::numeric_limits<int64_t>::max());
}

TEST(TitleScroll, MovesOneCharacterNeverSplittingOne) {
  const struct {
    const char* what;
    std::string before;
    std::string after;
  } cases[] = {
      {"ASCII", "abc", "bca"},
      {"empty", "", ""},
      {"one character", "x", "x"},
      {"Chinese", "正在播放：a", "在播放：a正"},
      {"Chinese last", "a正", "正a"},
      {"Hangul", "봄날 ", "날 봄"},
      {"two-byte Latin", "Jóga", "ógaJ"},
      {"emoji: a surrogate pair's four bytes together",
       "\xF0\x9F\x98\x80"
       "a",
       "a\xF0\x9F\x98\x80"},
      {"lone surrogate kept whole",
       "\xED\xA0\xBD"
       "a",
       "a\xED\xA0\xBD"},
      {"a byte that starts no character moves alone",
       "\xFF"
       "a",
       "a\xFF"},
      {"a character cut short moves whole",
       "\xE6\xAD"
       "a",
       "a\xE6\xAD"},
  };
  for (const auto& c : cases) EXPECT_EQ(ScrollTitle(c.before), c.after) << c.what;
}

TEST(TitleScroll, AFullTurnGivesTheTitleBack) {
  const std::string title = "正在播放：방탄 \xF0\x9F\x98\x80 01.mp3     ";
  std::string t = title;
  int steps = 0;
  do {
    t = ScrollTitle(t);
    ++steps;
    ASSERT_LE(steps, static_cast<int>(title.size()));
  } while (t != title);
  EXPECT_EQ(steps, 21);  // 7 characters of three bytes, one of four, 13 of one byte
}

TEST(SeekBar, FillFollowsThePosition) {
  const struct {
    int64_t length, position;
    int64_t bytesPerPixel;
    int fill;
  } cases[] = {
      {26000, 13000, 100, 130},
      {26000, 0, 100, 0},
      {26000, 26000, 100, 260},
      {67600, 67600, 260, 260},
      // Shorter streams can end past the bar, since bytes-per-pixel is cut down.
      {519, 519, 1, 519},
      // Shorter than the bar, or gone (length -1): an empty bar, no division by zero.
      {259, 100, 0, 0},
      {-1, 5000, 0, 0},
      {26000, -1, 100, 0},
      // Past 2^31 bytes the position is still taken whole.
      {3'000'000'000, 2'900'000'000, 11'538'461, 251},
      {int64_t{6} << 32, int64_t{3} << 32, 99'114'629, 130},
  };
  for (const auto& c : cases) {
    int64_t bpp = BytesPerPixelFor(c.length);
    EXPECT_EQ(bpp, c.bytesPerPixel) << c.length;
    EXPECT_EQ(FillWidthFor(c.position, bpp), c.fill) << c.length << " @ " << c.position;
  }
}

TEST(SeekBar, PressesLandOnTheClampedPixel) {
  const struct {
    SeekPress where;
    int x;
    int64_t bytesPerPixel;
    int p;
    int64_t bytes;
  } cases[] = {
      {SeekPress::OnTrack, 100, 1000, 100, 100000},
      {SeekPress::OnFill, 100, 1000, 100, 97000},
      {SeekPress::OnTrack, 2, 1000, 5, 5000},
      {SeekPress::OnFill, 2, 1000, 5, 2000},
      {SeekPress::OnTrack, -40, 1000, 5, 5000},
      {SeekPress::OnTrack, 260, 1000, 260, 260000},
      {SeekPress::OnTrack, 400, 1000, 260, 260000},
      // Before any progress tick nothing is known of the length: the start.
      {SeekPress::OnTrack, 100, 0, 100, 0},
      // A 5 GB stream: the byte position needs more than 32 bits.
      {SeekPress::OnTrack, 200, 20'000'000, 200, 4'000'000'000},
      {SeekPress::OnFill, 200, 20'000'000, 200, 3'940'000'000},
  };
  for (const auto& c : cases) {
    int p = ClampSeekX(c.x);
    EXPECT_EQ(p, c.p) << c.x;
    EXPECT_EQ(SeekBytesFor(c.where, p, c.bytesPerPixel), c.bytes) << c.x;
  }
}

TEST(SeekBar, SeekKeysStepInsideTheStream) {
  constexpr int64_t kBig = std::numeric_limits<int64_t>::max();
  const struct {
    int64_t position, step, length, expected;
  } cases[] = {
      {1000, 500, 10000, 1500},
      {1000, -500, 10000, 500},
      // Held to the start and to the last byte.
      {200, -500, 10000, 0},
      {9800, 500, 10000, 9999},
      {0, -1, 10000, 0},
      // A position past the end (the stream ended meanwhile) steps from the end: on is held
      // to the last byte, back lands a step before the end.
      {12000, 500, 10000, 9999},
      {12000, -500, 10000, 9500},
      {10000, -500, 10000, 9500},
      {kBig, -500, 10000, 9500},
      // Beyond 32 bits, and steps that would overflow a plain sum.
      {5'000'000'000, 882'000, 6'000'000'000, 5'000'882'000},
      {kBig - 10, kBig, kBig, kBig - 1},
      {10, -kBig, kBig, 0},
      // A failed position or length: no seek.
      {-1, 500, 10000, -1},
      {1000, 500, -1, -1},
      {1000, 500, 0, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SteppedPosition(c.position, c.step, c.length), c.expected)
        << c.position << " " << c.step << " " << c.length;
}

TEST(VolumeLevels, Presses) {
  const struct {
    int x, volume;
    float attribute;
    int fill;
  } cases[] = {
      {25, 25, 0.5f, 26}, {50, 50, 1.0f, 51}, {90, 50, 1.0f, 51},
      {0, 0, 0.0f, 1},    {-7, 0, 0.0f, 1},   {37, 37, 0.74f, 38},
  };
  for (const auto& c : cases) {
    int v = ClampVolumeX(c.x);
    EXPECT_EQ(v, c.volume) << c.x;
    EXPECT_FLOAT_EQ(VolumeAttribute(v), c.attribute) << c.x;
    EXPECT_EQ(VolumeFillWidth(v), c.fill) << c.x;
  }
}

}  // namespace
