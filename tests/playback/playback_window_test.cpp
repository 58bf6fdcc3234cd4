// Playback on the player's real windows with real tone files: starting a row, the state
// display, pause and resume, the time label, the end of a track in each mode, a row that
// cannot be played, seeking, the volume bar and the mute pair. The library's silent
// output paces playback in real time, so these tests take a few seconds each. Every wait
// polls the state it needs (timers run meanwhile); nothing depends on how fast ticks come.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "audio/audio_engine.h"
#include "forms/main_window_form.h"
#include "forms/playlist_window_form.h"
#include "playback/mode_buttons.h"
#include "playback/play_control.h"
#include "playback/progress_tick.h"
#include "playback/seek_bar.h"
#include "playlist/adding_tracks.h"
#include "state/now_playing.h"
#include "state/playlist_rows.h"
#include "tests/playback/playback_fixture.h"
#include "text/utf8.h"

namespace {

using namespace playbacktest;
using testsupport::HoldsFor;
using testsupport::WaitUntil;

class Playback : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testsupport::BuildPlayerWindows(); }
  void SetUp() override {
    ResetPlayer();
    NowPlaying.mode = state::PlayMode::LoopAll;
    ShowStoredPlayMode();
  }
  void TearDown() override { ResetPlayer(); }
  testsupport::ProgramFolder folder_;  // a fresh settings file for each test

  static MainWindowForm& W() { return MainWindow; }
  static bool Playing() { return LiveStreamState() == state::StreamState::Playing; }
  // Whole seconds shown by the time label ("mm:ss").
  static int ShownSeconds() {
    const std::string t = W().elapsedTimeLabel.text();
    return std::stoi(t.substr(0, 2)) * 60 + std::stoi(t.substr(3, 2));
  }
  // The last tick's label and fill show the same place of the 10 s tone (26 pixels a
  // second on the 260-pixel track). The fill's read of the place comes a moment after
  // the label's, so it may be up to a second further on.
  static void ExpectLabelAndFillAgree() {
    const int seconds = ShownSeconds(), fill = W().seekFill.width();
    EXPECT_GE(fill, 26 * seconds) << W().elapsedTimeLabel.text();
    EXPECT_LE(fill, 26 * (seconds + 2)) << W().elapsedTimeLabel.text();
    EXPECT_EQ(W().位置钮.left(), fill);
  }
};

TEST_F(Playback, DoubleClickPlaysTheRowAndShowsIt) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (int i = 1; i <= 12; ++i)
    rows.push_back({"歌曲" + std::to_string(i), Fixture("tone_10s.wav")});
  rows[2].first = "第三首.wav";
  FillPlaylist(rows);
  ShowWindow(PlaylistWindow.handle(), SW_SHOWNOACTIVATE);
  DoubleClickRow(2);

  ASSERT_TRUE(WaitUntil(Playing));
  EXPECT_TRUE(EngineReady);
  EXPECT_EQ(W().caption(), "Lyrafen - [正在播放]");
  EXPECT_EQ(W().trackNumberLabel.text(), "12/3");
  EXPECT_EQ(W().titleLabel.text(), "正在播放：第三首.wav     ");
  EXPECT_EQ(W().playStateLabel.text(), "状态:播放");
  EXPECT_TRUE(W().pauseButton.visible());
  EXPECT_FALSE(W().playButton.visible());
  EXPECT_EQ(W().progressTimer.period(), 1000);
  EXPECT_EQ(W().spectrumTimer.period(), 30);
  EXPECT_EQ(NowPlaying.path, Fixture("tone_10s.wav"));
  EXPECT_EQ(NowPlaying.row + 1, 3);

  // Each second the title moves by one whole two-byte character.
  const std::string title = W().titleLabel.text();
  ASSERT_TRUE(WaitUntil([&] { return W().titleLabel.text() != title; }));
  EXPECT_EQ(W().titleLabel.text(), "在播放：第三首.wav     正");
  ASSERT_TRUE(WaitUntil([&] { return W().titleLabel.text() != "在播放：第三首.wav     正"; }));
  EXPECT_EQ(W().titleLabel.text(), "播放：第三首.wav     正在");
  PlaylistWindow.hide();
}

TEST_F(Playback, TimeRunsPauseFreezesEverythingAndPlayResumesInPlace) {
  FillPlaylist({{"a", Fixture("tone_10s.wav")}});
  SetSelectedRow(0);
  ASSERT_TRUE(Click(W().playButton.handle()));
  ASSERT_TRUE(Playing());
  EXPECT_EQ(W().elapsedTimeLabel.text(), "00:00");
  // The label counts the seconds up. A tick delayed on a busy machine may skip a value,
  // so what is checked is that each value seen is later than the one before, and that
  // each tick shows one place in the label and in the fill.
  std::vector<std::string> seen{"00:00"};
  ASSERT_TRUE(WaitUntil([&] {
    if (W().elapsedTimeLabel.text() != seen.back()) seen.push_back(W().elapsedTimeLabel.text());
    return seen.back() >= "00:02";
  }));
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
  ExpectLabelAndFillAgree();

  ASSERT_TRUE(Click(W().pauseButton.handle()));
  EXPECT_EQ(W().caption(), "Lyrafen - [暂停播放]");
  EXPECT_EQ(W().playStateLabel.text(), "状态:暂停");
  EXPECT_TRUE(W().playButton.visible());
  EXPECT_FALSE(W().pauseButton.visible());
  EXPECT_EQ(W().progressTimer.period(), 0);
  EXPECT_EQ(W().spectrumTimer.period(), 0);
  EXPECT_EQ(LiveStreamState(), state::StreamState::Paused);
  const std::string time = W().elapsedTimeLabel.text(), title = W().titleLabel.text();
  const int fill = W().seekFill.width();
  const int64_t position = Engine.GetPosition(NowPlaying.stream);
  const uint32_t stream = NowPlaying.stream;
  // Nothing moves while paused, over more than two ticks' time.
  EXPECT_TRUE(HoldsFor(
      [&] {
        return W().elapsedTimeLabel.text() == time && W().titleLabel.text() == title &&
               W().seekFill.width() == fill && Engine.GetPosition(NowPlaying.stream) == position;
      },
      2200));
  // Pause again while paused changes nothing.
  SendMessageA(W().pauseButton.handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(W().caption(), "Lyrafen - [暂停播放]");

  // The output is paced by the clock: from the click to the reading it can have played
  // no more than that time.
  const auto clicked = std::chrono::steady_clock::now();
  ASSERT_TRUE(Click(W().playButton.handle()));
  const int64_t resumed = Engine.GetPosition(NowPlaying.stream);
  const auto since = std::chrono::steady_clock::now() - clicked;
  EXPECT_EQ(NowPlaying.stream, stream);  // the same stream, not a new start
  EXPECT_TRUE(Playing());
  EXPECT_EQ(W().caption(), "Lyrafen - [正在播放]");
  EXPECT_EQ(W().playStateLabel.text(), "状态:播放");
  EXPECT_EQ(W().titleLabel.text(), title);
  EXPECT_EQ(W().trackNumberLabel.text(), "1/1");
  EXPECT_EQ(W().progressTimer.period(), 1000);
  EXPECT_EQ(W().spectrumTimer.period(), 30);
  // In place: on from where it stood by no more than the time since the click.
  EXPECT_GE(resumed, position);
  EXPECT_LE(
      resumed - position,
      4 * (44100 * std::chrono::duration_cast<std::chrono::microseconds>(since).count() / 1000000 +
           1));
  // Time goes on from where it stood.
  ASSERT_TRUE(WaitUntil([&] { return W().elapsedTimeLabel.text() > time; }));
  ExpectLabelAndFillAgree();
}

TEST_F(Playback, PlayWithNothingSelectedAsksForSongs) {
  struct Seen {
    std::string text;
    bool information = false;
  };
  static Seen seen;
  // The box is modal: a timer of this thread reads and closes it.
  auto closeBox = [](HWND, UINT, UINT_PTR id, DWORD) {
    HWND box = FindWindowW(nullptr, text::Wide("未添加歌曲").c_str());
    if (!box) return;
    KillTimer(nullptr, id);
    wchar_t message[256] = {};
    GetDlgItemTextW(box, 0xFFFF, message, 256);
    seen.text = text::Utf8(message);
    seen.information = GetDlgItem(box, IDOK) != nullptr && GetDlgItem(box, IDCANCEL) == nullptr;
    PostMessageA(box, WM_COMMAND, IDOK, 0);
  };
  for (bool withRows : {false, true}) {
    seen = Seen{};
    if (withRows) {
      FillPlaylist({{"a", Fixture("tone_a.wav")}});
      SetSelectedRow(-1);
    }
    SetTimer(nullptr, 0, 50, closeBox);
    ASSERT_TRUE(Click(W().playButton.handle()));
    EXPECT_EQ(seen.text, "请先添加歌曲！") << withRows;
    EXPECT_TRUE(seen.information) << withRows;
    // Nothing else changed.
    EXPECT_EQ(W().caption(), "Lyrafen");
    EXPECT_EQ(W().playStateLabel.text(), "状态:停止");
    EXPECT_TRUE(W().playButton.visible());
  }
}

TEST_F(Playback, ShortTracksEndAndTheNextRowStartsByMode) {
  const struct {
    const char* name;
    std::vector<playback::ModeButton> clicks;  // from loop-all
    int startRow, nextRow;
  } cases[] = {
      {"loop all wraps to the first row", {}, 1, 0},
      {"loop all moves on", {}, 0, 1},
      {"repeat one replays", {playback::ModeButton::Loop1}, 1, 1},
  };
  for (const auto& c : cases) {
    ResetPlayer();
    FillPlaylist({{"a.wav", Fixture("tone_a.wav")}, {"b.wav", Fixture("tone_b.wav")}});
    for (auto b : c.clicks) ModeButtonClicked(b);
    Play(c.startRow);
    const uint32_t first = NowPlaying.stream;
    ASSERT_TRUE(Playing()) << c.name;
    // The progress tick is held: the end is told by the library as it is heard. Tracks of
    // one format are joined in the same stream, so the row changes, not the handle.
    W().progressTimer.setPeriod(0);
    bool pastHalf = false;
    ASSERT_TRUE(WaitUntil([&] {
      const int64_t position = Engine.GetPosition(NowPlaying.stream);
      const int64_t half = Engine.GetLength(NowPlaying.stream) / 2;
      if (position > half) pastHalf = true;
      return pastHalf && NowPlaying.row == c.nextRow && position < half;
    })) << c.name;
    EXPECT_EQ(NowPlaying.stream, first) << c.name;
    EXPECT_TRUE(Playing()) << c.name;
    EXPECT_EQ(W().caption(), "Lyrafen - [正在播放]") << c.name;
    EXPECT_EQ(SelectedRow(), c.nextRow) << c.name;
    EXPECT_EQ(NowPlaying.row, c.nextRow) << c.name;
    EXPECT_EQ(W().elapsedTimeLabel.text(), "00:00") << c.name;
    // From its start (a stream resumed at the end would stand at its length).
    EXPECT_LT(Engine.GetPosition(NowPlaying.stream), Engine.GetLength(NowPlaying.stream) / 2)
        << c.name;
    ModeButtonClicked(playback::ModeButton::Loop2);
  }
}

// The track after the current one is opened ahead and joined to its end; what happens
// between the queueing and the join must still lead where the end of the track would.
TEST_F(Playback, WhatChangesBeforeTheEndDecidesWhatFollows) {
  const auto seekNearEnd = [](double seconds) {
    const uint32_t s = NowPlaying.stream;
    Engine.SetPosition(s, Engine.GetLength(s) - Engine.SecondsToBytes(s, seconds));
  };
  // The library has told the join and its message waits, unread, for this thread.
  const auto joinTold = [] {
    MSG told;
    return PeekMessageA(&told, nullptr, AudioEngine::EndMessage(), AudioEngine::EndMessage(),
                        PM_NOREMOVE) != 0 &&
           told.lParam != 0;
  };
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> rows;
    std::function<void()> act;  // after Play(0), before the end
    int row;                    // where playback goes on, -1: it stays stopped
    const char* path;           // the fixture it plays then
    bool joined;                // in the same stream, the place back at 0
  } cases[] = {
      {"a seek into the last second joins the next row",
       {{"a", "tone_a.wav"}, {"b", "tone_b.wav"}},
       [&] { seekNearEnd(0.5); },
       1,
       "tone_b.wav",
       true},
      {"paused across the end, then resumed",
       {{"a", "tone_a.wav"}, {"b", "tone_b.wav"}},
       [&] {
         PauseTrack();
         seekNearEnd(0.1);
         EXPECT_TRUE(HoldsFor(
             [] { return NowPlaying.row == 0 && LiveStreamState() == state::StreamState::Paused; },
             300));
         PlayButtonClick();
       },
       1,
       "tone_b.wav",
       true},
      {"the next row removed while opened ahead",
       {{"a", "tone_a.wav"}, {"b", "tone_b.wav"}, {"c", "tone_10s.wav"}},
       [&] {
         PlaylistRows().deleteRow(1);
         seekNearEnd(0.5);
       },
       1,
       "tone_10s.wav",
       false},
      {"repeat-one chosen while the next is opened ahead",
       {{"a", "tone_a.wav"}, {"b", "tone_b.wav"}},
       [&] {
         ModeButtonClicked(playback::ModeButton::Loop1);
         seekNearEnd(0.5);
       },
       0,
       "tone_a.wav",
       true},
      {"an unplayable next row is skipped",
       {{"a", "tone_a.wav"}, {"missing", "no such file.wav"}, {"b", "tone_b.wav"}},
       [&] { seekNearEnd(0.5); },
       2,
       "tone_b.wav",
       false},
      {"another row chosen while the next is opened ahead",
       {{"a", "tone_a.wav"}, {"b", "tone_b.wav"}, {"c", "tone_10s.wav"}},
       [&] {
         seekNearEnd(0.5);
         Play(2);
       },
       2,
       "tone_10s.wav",
       false},
      {"the list cleared while the next is opened ahead: nothing follows",
       {{"a", "tone_a.wav"}, {"b", "tone_b.wav"}},
       [&] {
         PlaylistRows().deleteAllRows();
         seekNearEnd(0.5);
       },
       -1,
       "tone_a.wav",
       false},
      {"a hand-off arriving as the join is heard",
       {{"a", "tone_a.wav"}, {"b", "tone_b.wav"}},
       [&] {
         seekNearEnd(0.1);
         // The library moves into the next track and tells it; the message waits unread
         // while another copy's file arrives and plays (put at the top of the list).
         ASSERT_TRUE(testsupport::PollHoldingMessages(joinTold));
         OpenOutsidePath(Fixture("tone_10s.wav"), "tone_10s.wav");
       },
       0,
       "tone_10s.wav",
       false},
      {"stopped as the join is heard: nothing follows",
       {{"a", "tone_a.wav"}, {"b", "tone_b.wav"}},
       [&] {
         seekNearEnd(0.1);
         ASSERT_TRUE(testsupport::PollHoldingMessages(joinTold));
         StopPlayback();
       },
       -1,
       "tone_a.wav",
       false},
      {"stopped before the end, nothing follows",
       {{"a", "tone_a.wav"}, {"b", "tone_b.wav"}},
       [&] {
         seekNearEnd(0.2);
         ShowStopped();
       },
       -1,
       "tone_a.wav",
       false},
  };
  for (const auto& c : cases) {
    ResetPlayer();
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& r : c.rows) rows.push_back({r.first, Fixture(r.second)});
    FillPlaylist(rows);
    Play(0);
    const uint32_t first = NowPlaying.stream;
    ASSERT_TRUE(Playing()) << c.name;
    c.act();
    if (c.row < 0) {
      const auto stopped = [&] {
        return NowPlaying.path == Fixture(c.path) &&
               LiveStreamState() == state::StreamState::Stopped && W().caption() == "Lyrafen";
      };
      EXPECT_TRUE(WaitUntil(stopped)) << c.name;
      EXPECT_TRUE(HoldsFor(stopped, 600)) << c.name;
      EXPECT_EQ(W().titleLabel.text(), "Lyrafen") << c.name;
      EXPECT_EQ(NowPlaying.row, 0) << c.name << ": the row last started";
      continue;
    }
    bool pastHalf = !c.joined;
    ASSERT_TRUE(WaitUntil([&] {
      const int64_t position = Engine.GetPosition(NowPlaying.stream);
      const int64_t half = Engine.GetLength(NowPlaying.stream) / 2;
      if (position > half) pastHalf = true;
      return pastHalf && position < half && NowPlaying.row == c.row &&
             NowPlaying.path == Fixture(c.path);
    })) << c.name
        << ": row " << NowPlaying.row << " " << NowPlaying.path;
    // What was told before and still waits (a join the act overtook) changes nothing.
    testsupport::RunPendingMessages();
    EXPECT_EQ(NowPlaying.row, c.row) << c.name;
    EXPECT_EQ(NowPlaying.path, Fixture(c.path)) << c.name;
    EXPECT_TRUE(Playing()) << c.name;
    EXPECT_EQ(SelectedRow(), c.row) << c.name;
    if (c.joined) {
      EXPECT_EQ(NowPlaying.stream, first) << c.name;
    }
    EXPECT_EQ(W().titleLabel.text(), "正在播放：" + ReadEntry(c.row).SongName + "     ") << c.name;
    ModeButtonClicked(playback::ModeButton::Loop2);
  }
}

TEST_F(Playback, ShuffleDrawsEveryRowAndKeepsPlaying) {
  FillPlaylist({{"a.wav", Fixture("tone_a.wav")},
                {"b.wav", Fixture("tone_b.wav")},
                {"c.wav", Fixture("tone_10s.wav")}});
  ASSERT_TRUE(Click(W().随机钮2.handle()));
  EXPECT_EQ(W().playModeLabel.text(), "随机循环");
  Play(0);
  // The end of a track draws the next row and plays on (joined in the same stream: the
  // place goes back to the start of a track after the end of the first).
  bool pastHalf = false;
  ASSERT_TRUE(WaitUntil([&] {
    const int64_t position = Engine.GetPosition(NowPlaying.stream);
    const int64_t half = Engine.GetLength(NowPlaying.stream) / 2;
    if (position > half) pastHalf = true;
    return pastHalf && position < half;
  }));
  EXPECT_TRUE(Playing());
  EXPECT_GE(SelectedRow(), 0);
  EXPECT_EQ(NowPlaying.row, SelectedRow());

  // The next button draws the same way as a track's end. Over many draws every row
  // comes up, and a row often follows itself, which no fixed order does (the row after
  // the draw plays, so each row is equally likely whatever played before).
  ShowStopped();
  Play(0);
  constexpr int kDraws = 90;
  int counts[3] = {}, repeats = 0;
  for (int i = 0; i < kDraws; ++i) {
    const int before = SelectedRow();
    ASSERT_TRUE(Click(W().nextButton.handle()));
    const int row = SelectedRow();
    ASSERT_GE(row, 0);
    ASSERT_LT(row, 3);
    ASSERT_EQ(NowPlaying.row, row);
    ++counts[row];
    if (row == before) ++repeats;
  }
  // Each count is about 30; these bounds are more than four standard deviations away.
  for (int r = 0; r < 3; ++r) EXPECT_GE(counts[r], 10) << "row " << r;
  EXPECT_GE(repeats, 10);
  EXPECT_TRUE(Playing());
}

TEST_F(Playback, TheLastRowEndingWithAnEmptyListLeavesTheStoppedState) {
  FillPlaylist({{"a.wav", Fixture("tone_a.wav")}});
  Play(0);
  PlaylistRows().deleteAllRows();
  ASSERT_TRUE(WaitUntil([] { return W().caption() == "Lyrafen"; }));
  EXPECT_EQ(W().titleLabel.text(), "Lyrafen");
  EXPECT_EQ(W().playStateLabel.text(), "状态:停止");
  EXPECT_EQ(W().elapsedTimeLabel.text(), "00:00");
  EXPECT_EQ(W().seekFill.width(), 0);
  EXPECT_TRUE(W().playButton.visible());
  EXPECT_FALSE(W().pauseButton.visible());
  EXPECT_EQ(W().progressTimer.period(), 0);
  EXPECT_EQ(W().spectrumTimer.period(), 0);
}

TEST_F(Playback, AnUnplayableRowIsLeftOneTickLater) {
  FillPlaylist({{"missing.wav", Fixture("no such file.wav")}, {"b.wav", Fixture("tone_b.wav")}});
  Play(0);
  // It shows as playing, with no stream behind it.
  EXPECT_EQ(NowPlaying.stream, 0u);
  EXPECT_EQ(W().caption(), "Lyrafen - [正在播放]");
  EXPECT_EQ(W().titleLabel.text(), "正在播放：missing.wav     ");
  EXPECT_EQ(W().trackNumberLabel.text(), "2/1");
  // The row is left by the progress tick, not at once: held until the tick comes, it
  // stays; the tick itself moves on. The tick is fired here rather than awaited, so no
  // clock decides the outcome.
  ASSERT_EQ(W().progressTimer.period(), 1000);
  W().progressTimer.setPeriod(0);
  testsupport::RunPendingMessages();
  EXPECT_EQ(NowPlaying.row + 1, 1);
  EXPECT_EQ(W().trackNumberLabel.text(), "2/1");
  W().progressTimer.fire();
  EXPECT_EQ(NowPlaying.row + 1, 2);
  EXPECT_TRUE(Playing());
  EXPECT_EQ(W().trackNumberLabel.text(), "2/2");
  EXPECT_EQ(W().progressTimer.period(), 1000);
}

TEST_F(Playback, NextAndPreviousButtons) {
  FillPlaylist(
      {{"a", Fixture("tone_10s.wav")}, {"b", Fixture("tone_a.wav")}, {"c", Fixture("tone_b.wav")}});
  Play(2);
  ASSERT_TRUE(Click(W().nextButton.handle()));  // wraps
  EXPECT_EQ(NowPlaying.row + 1, 1);
  ASSERT_TRUE(Click(W().previousButton.handle()));  // row 0: nothing
  EXPECT_EQ(NowPlaying.row + 1, 1);
  ASSERT_TRUE(Click(W().nextButton.handle()));
  ASSERT_TRUE(Click(W().nextButton.handle()));
  EXPECT_EQ(NowPlaying.row + 1, 3);
  ASSERT_TRUE(Click(W().previousButton.handle()));
  EXPECT_EQ(NowPlaying.row + 1, 2);
  EXPECT_EQ(NowPlaying.path, Fixture("tone_a.wav"));
  // Paused: previous does nothing, next still moves on.
  ASSERT_TRUE(Click(W().pauseButton.handle()));
  SendMessageA(W().previousButton.handle(), BM_CLICK, 0, 0);
  testsupport::RunPendingMessages();
  EXPECT_EQ(NowPlaying.row + 1, 2);
  ASSERT_TRUE(Click(W().nextButton.handle()));
  EXPECT_EQ(NowPlaying.row + 1, 3);
  EXPECT_TRUE(Playing());
}

// The same file at rows 2 and 4 of five: what follows the second copy, and the name the
// title line takes, belong to the row that was started, not to the first row holding its
// path (which would loop 3, 4, 3, 4 and never reach row 5).
TEST_F(Playback, RowsSharingAFileAreToldApart) {
  const auto seekNearEnd = [] {
    const uint32_t s = NowPlaying.stream;
    Engine.SetPosition(s, Engine.GetLength(s) - Engine.SecondsToBytes(s, 0.3));
  };
  const struct {
    const char* name;
    std::function<void()> act;  // after Play(3), the second copy
    int row;                    // the row shown afterwards
    const char* title;          // the title line's song name then
  } cases[] = {
      {"its end joins the row after it", seekNearEnd, 4, "five"},
      {"next plays the row after it", [] { NextTrack(); }, 4, "five"},
      {"previous plays the row before it", [] { PreviousTrack(); }, 2, "three"},
      {"a name read for the first copy leaves the title alone",
       [] {
         PlaylistRows().setSongName(1, "renamed first copy");
         ShowRenamedRow(1);
       },
       3, "four"},
      {"a name read for the copy playing shows",
       [] {
         PlaylistRows().setSongName(3, "renamed second copy");
         ShowRenamedRow(3);
       },
       3, "renamed second copy"},
  };
  for (const auto& c : cases) {
    ResetPlayer();
    FillPlaylist({{"one", Fixture("tone_a.wav")},
                  {"two", Fixture("tone_b.wav")},
                  {"three", Fixture("join_1.wav")},
                  {"four", Fixture("tone_b.wav")},
                  {"five", Fixture("join_2.wav")}});
    Play(3);
    ASSERT_TRUE(Playing()) << c.name;
    c.act();
    ASSERT_TRUE(WaitUntil([&] { return NowPlaying.row == c.row; }))
        << c.name << ": row " << NowPlaying.row;
    EXPECT_TRUE(HoldsFor([&] { return NowPlaying.row == c.row; }, 300)) << c.name;
    EXPECT_EQ(NowPlaying.path, ReadEntry(c.row).Path) << c.name;
    EXPECT_EQ(SelectedRow(), c.row) << c.name;
    EXPECT_EQ(W().titleLabel.text(), std::string("正在播放：") + c.title + "     ") << c.name;
    EXPECT_EQ(W().trackNumberLabel.text(), "5/" + std::to_string(c.row + 1)) << c.name;
  }
}

TEST_F(Playback, ModeButtonsShowTheModeAndStoreIt) {
  using playback::ModeButton;
  const struct {
    tk::ImageButton MainWindowForm::*button;
    const char* mode;
    bool loop1, loop2, single, shuffle1, shuffle2;
  } clicks[] = {
      {&MainWindowForm::循环钮1, "单曲循环", false, false, true, false, true},
      {&MainWindowForm::单曲钮, "全部循环", true, false, false, false, true},
      {&MainWindowForm::随机钮2, "随机循环", false, true, false, true, false},
      {&MainWindowForm::随机钮1, "全部循环", true, false, false, false, true},
      {&MainWindowForm::随机钮2, "随机循环", false, true, false, true, false},
      {&MainWindowForm::循环钮2, "全部循环", true, false, false, false, true},
  };
  for (const auto& c : clicks) {
    ASSERT_TRUE(Click((W().*c.button).handle())) << c.mode;
    EXPECT_EQ(W().playModeLabel.text(), c.mode);
    EXPECT_EQ(ReadSettingFile("播放模式"), c.mode);
    EXPECT_EQ(W().循环钮1.visible(), c.loop1) << c.mode;
    EXPECT_EQ(W().循环钮2.visible(), c.loop2) << c.mode;
    EXPECT_EQ(W().单曲钮.visible(), c.single) << c.mode;
    EXPECT_EQ(W().随机钮1.visible(), c.shuffle1) << c.mode;
    EXPECT_EQ(W().随机钮2.visible(), c.shuffle2) << c.mode;
  }
}

TEST_F(Playback, APressOnAFillReachesTheFillAndPastItTheTrack) {
  W().seekFill.setWidth(100);
  W().volumeFill.setWidth(20);
  const struct {
    POINT at;
    HWND expected;
  } presses[] = {
      {{30, 102}, W().seekFill.handle()},
      {{200, 102}, W().位置钮底图.handle()},
      {{235, 135}, W().volumeFill.handle()},
      {{270, 135}, W().音量钮底图.handle()},
  };
  for (const auto& p : presses) {
    EXPECT_EQ(ChildWindowFromPointEx(W().handle(), p.at, CWP_SKIPINVISIBLE), p.expected)
        << p.at.x << "," << p.at.y;
  }
}

TEST_F(Playback, SeeksLandWhereExpected) {
  // 10 s of 44.1 kHz 16-bit stereo: 1 764 000 bytes, 6 784 bytes a pixel.
  FillPlaylist({{"a", Fixture("tone_10s.wav")}});
  Play(0);
  ASSERT_TRUE(WaitUntil([] { return NowPlaying.bytesPerPixel != 0; }));
  ASSERT_EQ(NowPlaying.bytesPerPixel, 6784);
  ASSERT_TRUE(Click(W().pauseButton.handle()));  // seeking works while paused

  const struct {
    tk::PictureButton MainWindowForm::*bar;
    int x, fill;
    int64_t bytes;
  } presses[] = {
      {&MainWindowForm::位置钮底图, 100, 100, 100 * 6784},
      {&MainWindowForm::seekFill, 100, 100, 97 * 6784},
      {&MainWindowForm::位置钮底图, 2, 5, 5 * 6784},
      {&MainWindowForm::seekFill, 2, 5, 2 * 6784},
      {&MainWindowForm::位置钮底图, 259, 259, 259 * 6784},
      {&MainWindowForm::位置钮底图, 130, 130, 130 * 6784},
  };
  for (const auto& p : presses) {
    PressBar((W().*p.bar).handle(), p.x);
    EXPECT_EQ(NowPlaying.positionBytes, p.bytes) << p.x;
    EXPECT_EQ(Engine.GetPosition(NowPlaying.stream), p.bytes) << p.x;
    EXPECT_EQ(W().seekFill.width(), p.fill) << p.x;
    EXPECT_EQ(W().位置钮.left(), p.fill) << p.x;
  }
  // Resumed from 5.0 s (130 pixels): the stream plays on from there, not from where the
  // pause left it, and the next tick shows it.
  ASSERT_TRUE(Click(W().playButton.handle()));
  const int64_t resumed = LibraryPosition(NowPlaying.stream);
  EXPECT_GE(resumed, 130 * 6784);
  ASSERT_TRUE(WaitUntil([] { return W().elapsedTimeLabel.text() >= "00:05"; }));
  ExpectLabelAndFillAgree();

  // With nothing active a press does nothing.
  ShowStopped();
  const int64_t before = NowPlaying.positionBytes;
  PressBar(W().位置钮底图.handle(), 200);
  EXPECT_EQ(NowPlaying.positionBytes, before);
  EXPECT_EQ(W().seekFill.width(), 0);
}

TEST_F(Playback, VolumeBarMuteAndUnmute) {
  FillPlaylist({{"a", Fixture("tone_10s.wav")}});
  Play(0);
  // What the stream plays at, as the library holds it.
  const auto heard = [] { return LibraryVolume(NowPlaying.stream); };
  const struct {
    tk::PictureButton MainWindowForm::*bar;
    int x, volume, fill;
    const char* stored;
    float heard;
  } presses[] = {
      {&MainWindowForm::音量钮底图, 25, 25, 26, "50", 0.5f},
      {&MainWindowForm::音量钮底图, 50, 50, 51, "100", 1.0f},
      {&MainWindowForm::音量钮底图, 0, 0, 1, "0", 0.0f},
      {&MainWindowForm::volumeFill, 10, 10, 11, "20", 0.2f},
      {&MainWindowForm::音量钮底图, 37, 37, 38, "74", 0.74f},
  };
  for (const auto& p : presses) {
    PressBar((W().*p.bar).handle(), p.x);
    EXPECT_EQ(NowPlaying.volume, p.volume) << p.x;
    EXPECT_FLOAT_EQ(heard(), p.heard) << p.x;
    EXPECT_EQ(W().volumeFill.width(), p.fill) << p.x;
    EXPECT_EQ(ReadSettingFile("音量大小"), p.stored) << p.x;
  }

  ASSERT_TRUE(Click(W().muteButton.handle()));
  EXPECT_EQ(NowPlaying.volume, 0);
  EXPECT_EQ(heard(), 0.0f);
  EXPECT_FALSE(W().muteButton.visible());
  EXPECT_TRUE(W().unmuteButton.visible());
  EXPECT_EQ(W().volumeFill.width(), 1);
  EXPECT_EQ(ReadSettingFile("音量大小"), "74");  // muting stores nothing

  ASSERT_TRUE(Click(W().unmuteButton.handle()));
  EXPECT_EQ(NowPlaying.volume, 37);
  EXPECT_FLOAT_EQ(heard(), 0.74f);
  EXPECT_TRUE(W().muteButton.visible());
  EXPECT_FALSE(W().unmuteButton.visible());
  EXPECT_EQ(W().volumeFill.width(), 38);
  EXPECT_EQ(ReadSettingFile("音量大小"), "74");

  // Pressing the bar while muted unmutes.
  ASSERT_TRUE(Click(W().muteButton.handle()));
  PressBar(W().音量钮底图.handle(), 20);
  EXPECT_TRUE(W().muteButton.visible());
  EXPECT_FALSE(W().unmuteButton.visible());
  EXPECT_EQ(NowPlaying.volume, 20);
  EXPECT_FLOAT_EQ(heard(), 0.4f);
  EXPECT_EQ(ReadSettingFile("音量大小"), "40");
}

}  // namespace
