// Next / previous decisions over a list of rows, by play mode, with streams that open or
// fail; the random draw is scripted here and measured for uniformity separately.
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "playback/navigation.h"
#include "playback/play_mode.h"

namespace {

using namespace playback;

// The mode texts as the settings file and the label hold them.
constexpr const char* kLoopAllText = "全部循环";
constexpr const char* kRepeatOneText = "单曲循环";
constexpr const char* kShuffleText = "随机循环";

// A playlist and a player reduced to what navigation looks at: rows with paths, the
// selection, the row last started and whether its stream opened. Rows never move here, so
// a row's index serves as its key.
class ListPlayer : public NavigationHost {
 public:
  std::vector<std::string> rows;
  std::set<std::string> unplayable;
  int selected = -1;
  int playing = -1;                     // the row last started; -1: none, or no longer listed
  std::string modeText = kLoopAllText;  // as the settings file holds it
  int streamCode = 0;                   // as the audio library reports it
  std::deque<int> draws;
  bool realRandom = false;
  std::vector<int> played;

  int rowCount() const override { return static_cast<int>(rows.size()); }
  int playingRow() const override { return playing; }
  int selectedRow() const override { return selected; }
  void setSelectedRow(int row) override {
    // Like the list control: an index with no row leaves the selection alone.
    if (row < -1) row = -1;
    if (row < rowCount()) selected = row;
  }
  state::PlayMode mode() const override { return state::PlayModeFromText(modeText); }
  state::StreamState streamState() const override { return state::StreamStateOf(streamCode); }
  int randomRow(int count) override {
    if (realRandom) return UniformRandomRow(count);
    EXPECT_FALSE(draws.empty());
    int r = draws.empty() ? 0 : draws.front();
    if (!draws.empty()) draws.pop_front();
    EXPECT_LT(r, count);
    return r;
  }
  void play(int row) override {
    selected = row;
    played.push_back(selected);
    playing = selected;
    streamCode = selected >= 0 && !unplayable.count(rows[selected]) ? 1 : 0;
  }
};

enum class Op { Next, Previous };

struct Case {
  const char* name;
  const char* mode;
  std::vector<std::string> rows;
  int playingRow;  // the row last started, -1 for one no longer listed
  int selected;    // the selection before the click
  int state;       // stream state before the click
  std::vector<int> draws;
  Op op;
  std::vector<int> played;  // rows started, in order
  std::set<std::string> unplayable = {};
};

const std::vector<std::string> kFive = {"a", "b", "c", "d", "e"};

TEST(Navigation, ByModeAndState) {
  const Case cases[] = {
      {"loop all wraps", kLoopAllText, kFive, 4, 4, 1, {}, Op::Next, {0}},
      {"loop all after an ended track", kLoopAllText, kFive, 1, 0, 0, {}, Op::Next, {2}},
      {"loop all previous on row 0 does nothing",
       kLoopAllText,
       kFive,
       0,
       0,
       1,
       {},
       Op::Previous,
       {}},
      {"loop all previous", kLoopAllText, kFive, 3, 3, 1, {}, Op::Previous, {2}},
      {"previous while paused does nothing", kLoopAllText, kFive, 3, 3, 3, {}, Op::Previous, {}},
      {"previous while stopped does nothing", kLoopAllText, kFive, 3, 3, 0, {}, Op::Previous, {}},
      {"repeat one replays an ended track", kRepeatOneText, kFive, 2, 0, 0, {}, Op::Next, {2}},
      {"repeat one: next while playing moves on",
       kRepeatOneText,
       kFive,
       1,
       1,
       1,
       {},
       Op::Next,
       {2}},
      {"repeat one: next while paused moves on and wraps",
       kRepeatOneText,
       kFive,
       4,
       4,
       3,
       {},
       Op::Next,
       {0}},
      {"repeat one with nothing playing plays the selection",
       kRepeatOneText,
       kFive,
       -1,
       3,
       0,
       {},
       Op::Next,
       {3}},
      {"repeat one: an unplayable next row is tried once more",
       kRepeatOneText,
       kFive,
       1,
       1,
       1,
       {},
       Op::Next,
       {2, 2},
       {"c"}},
      {"shuffle plays the row after the draw", kShuffleText, kFive, 1, 1, 1, {2}, Op::Next, {3}},
      {"shuffle drawing the last row plays the first",
       kShuffleText,
       kFive,
       1,
       1,
       1,
       {4},
       Op::Next,
       {0}},
      {"shuffle previous plays the draw, then the row before it",
       kShuffleText,
       kFive,
       1,
       1,
       1,
       {3},
       Op::Previous,
       {3, 2}},
      {"shuffle previous drawing row 0 stays there",
       kShuffleText,
       kFive,
       1,
       1,
       1,
       {0},
       Op::Previous,
       {0}},
      {"shuffle previous works while paused",
       kShuffleText,
       kFive,
       1,
       1,
       3,
       {4},
       Op::Previous,
       {4, 3}},
      {"shuffle previous with an unplayable draw stops there",
       kShuffleText,
       kFive,
       1,
       1,
       1,
       {4},
       Op::Previous,
       {4},
       {"e"}},
      {"shuffle, one row, next", kShuffleText, {"a"}, 0, 0, 1, {0}, Op::Next, {0}},
      {"shuffle, one row, previous", kShuffleText, {"a"}, 0, 0, 1, {0}, Op::Previous, {0}},
      {"an unknown mode text navigates as loop all", "乱序", kFive, 4, 4, 1, {}, Op::Next, {0}},
      {"a removed track advances from the selection",
       kLoopAllText,
       kFive,
       -1,
       1,
       1,
       {},
       Op::Next,
       {2}},
      {"a removed track with no selection does nothing",
       kLoopAllText,
       kFive,
       -1,
       -1,
       1,
       {},
       Op::Next,
       {}},
      {"an empty list does nothing", kLoopAllText, {}, -1, -1, 0, {}, Op::Next, {}},
      {"an empty list does nothing, previous", kShuffleText, {}, -1, -1, 0, {}, Op::Previous, {}},
  };
  for (const Case& c : cases) {
    ListPlayer p;
    p.rows = c.rows;
    p.modeText = c.mode;
    p.unplayable = c.unplayable;
    p.playing = c.playingRow;
    p.selected = c.selected;
    p.streamCode = c.state;
    p.draws.assign(c.draws.begin(), c.draws.end());
    if (c.op == Op::Next) {
      NextTrack(p);
    } else {
      PreviousTrack(p);
    }
    EXPECT_EQ(p.played, c.played) << c.name;
    EXPECT_TRUE(p.draws.empty()) << c.name;
  }
}

// The same file listed more than once: navigation goes on from the copy that was started,
// never from the first row holding its path.
TEST(Navigation, RowsSharingAPathAreToldApart) {
  const std::vector<std::string> twice = {"x", "a", "y", "a", "z"};
  const struct {
    const char* name;
    const char* mode;
    std::vector<std::string> rows;
    int playingRow;
    Op op;
    std::vector<int> played;
  } cases[] = {
      {"next from the second copy", kLoopAllText, twice, 3, Op::Next, {4}},
      {"next from the first copy", kLoopAllText, twice, 1, Op::Next, {2}},
      {"previous from the second copy", kLoopAllText, twice, 3, Op::Previous, {2}},
      {"every row the same file", kLoopAllText, {"a", "a", "a"}, 2, Op::Next, {0}},
      {"neighbours the same file", kLoopAllText, {"a", "a", "b"}, 1, Op::Next, {2}},
      {"paths differing only in case", kLoopAllText, {"A.MP3", "a.mp3", "b.mp3"}, 1, Op::Next, {2}},
  };
  for (const auto& c : cases) {
    ListPlayer p;
    p.rows = c.rows;
    p.modeText = c.mode;
    p.playing = c.playingRow;
    p.selected = 0;  // elsewhere: the row started decides, not the selection
    p.streamCode = 1;
    if (c.op == Op::Next) {
      NextTrack(p);
    } else {
      PreviousTrack(p);
    }
    EXPECT_EQ(p.played, c.played) << c.name;
    // The end of the track, decided ahead, goes the same way.
    if (c.op == Op::Next) {
      EXPECT_EQ(RowAfterEnd(p.mode(), c.playingRow, static_cast<int>(c.rows.size()), 0),
                c.played[0])
          << c.name;
    }
  }
}

// The row decided ahead for joining to the end of a track is the row the end itself starts
// (the selection set to 0 first, as the progress tick does), in every mode, from every
// row, for a row listed or not, with every draw.
TEST(Navigation, RowDecidedAheadIsTheRowTheEndStarts) {
  const char* modes[] = {kLoopAllText, kRepeatOneText, kShuffleText, "别的"};
  for (const char* mode : modes) {
    for (int rows = 1; rows <= 3; ++rows) {
      for (int playing = -1; playing < rows; ++playing) {
        for (int draw = 0; draw < rows; ++draw) {
          ListPlayer p;
          p.rows.assign(kFive.begin(), kFive.begin() + rows);
          p.modeText = mode;
          p.playing = playing;
          p.streamCode = 0;  // the track has ended
          p.draws = {draw};
          p.setSelectedRow(0);
          NextTrack(p);
          ASSERT_EQ(p.played.size(), 1u);
          const int located = playing >= 0 ? playing : 0;
          EXPECT_EQ(RowAfterEnd(p.mode(), located, rows, draw), p.played[0])
              << mode << " rows " << rows << " playing " << playing << " draw " << draw;
        }
      }
    }
  }
  EXPECT_EQ(RowAfterEnd(state::PlayMode::LoopAll, 0, 0, 0), -1);
}

// Shuffle over many draws with the player's own generator: next is uniform over the rows;
// previous never ends on the last row and ends on row 0 twice as often as on any other.
TEST(Navigation, ShuffleIsUniform) {
  constexpr int kRows = 5, kDraws = 50000;
  int nextCounts[kRows] = {}, previousCounts[kRows] = {};
  ListPlayer p;
  p.rows = kFive;
  p.modeText = kShuffleText;
  p.realRandom = true;
  for (int i = 0; i < kDraws; ++i) {
    p.playing = 2;
    p.streamCode = 1;
    p.played.clear();
    NextTrack(p);
    ASSERT_EQ(p.played.size(), 1u);
    ++nextCounts[p.played.back()];
    p.playing = 2;
    p.streamCode = 1;
    p.played.clear();
    PreviousTrack(p);
    ASSERT_FALSE(p.played.empty());
    ++previousCounts[p.played.back()];
  }
  // Five standard deviations of a binomial count at p = 1/5 is about 450.
  for (int r = 0; r < kRows; ++r) EXPECT_NEAR(nextCounts[r], kDraws / 5, 450) << r;
  EXPECT_NEAR(previousCounts[0], 2 * kDraws / 5, 550);
  for (int r = 1; r < kRows - 1; ++r) EXPECT_NEAR(previousCounts[r], kDraws / 5, 450) << r;
  EXPECT_EQ(previousCounts[kRows - 1], 0);
}

TEST(Navigation, RandomRowCoversEveryRowAndNothingElse) {
  EXPECT_EQ(UniformRandomRow(1), 0);
  EXPECT_EQ(UniformRandomRow(0), 0);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int r = UniformRandomRow(7);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 7);
    seen.insert(r);
  }
  EXPECT_EQ(seen.size(), 7u);
}

TEST(PlayMode, ButtonTable) {
  const struct {
    ModeButton clicked;
    const char* label;
    bool loop1, loop2, single, shuffle1, shuffle2;
  } cases[] = {
      {ModeButton::Loop1, "单曲循环", false, false, true, false, true},
      {ModeButton::Single, "全部循环", true, false, false, false, true},
      {ModeButton::Loop2, "全部循环", true, false, false, false, true},
      {ModeButton::Shuffle2, "随机循环", false, true, false, true, false},
      {ModeButton::Shuffle1, "全部循环", true, false, false, false, true},
  };
  for (const auto& c : cases) {
    ModeButtonEffect e = EffectOf(c.clicked);
    EXPECT_STREQ(state::PlayModeText(e.mode), c.label);
    EXPECT_EQ(e.loop1, c.loop1) << c.label;
    EXPECT_EQ(e.loop2, c.loop2) << c.label;
    EXPECT_EQ(e.single, c.single) << c.label;
    EXPECT_EQ(e.shuffle1, c.shuffle1) << c.label;
    EXPECT_EQ(e.shuffle2, c.shuffle2) << c.label;
  }
}

TEST(PlayMode, StartUpRunsTheHandlerThatShowsTheStoredMode) {
  // The stored text, as start-up reads it into the playback state.
  auto startupButtonFor = [](const char* stored, ModeButton* b) {
    return StartupButtonFor(state::PlayModeFromText(stored), b);
  };
  ModeButton b{};
  ASSERT_TRUE(startupButtonFor("全部循环", &b));
  EXPECT_EQ(b, ModeButton::Loop2);
  ASSERT_TRUE(startupButtonFor("单曲循环", &b));
  EXPECT_EQ(b, ModeButton::Loop1);
  ASSERT_TRUE(startupButtonFor("随机循环", &b));
  EXPECT_EQ(b, ModeButton::Shuffle2);
  EXPECT_FALSE(startupButtonFor("随机", &b));
  EXPECT_FALSE(startupButtonFor("", &b));
  // Each stored mode comes back as itself.
  for (const char* mode : {"全部循环", "单曲循环", "随机循环"}) {
    ASSERT_TRUE(startupButtonFor(mode, &b));
    EXPECT_STREQ(state::PlayModeText(EffectOf(b).mode), mode);
  }
}

}  // namespace
