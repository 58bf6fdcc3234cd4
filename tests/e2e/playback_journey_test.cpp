// A user plays a folder of songs: through it in each play mode, pausing, seeking,
// setting the volume and muting, handing a file over from a second start, and finding
// everything as it was left after a restart.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <set>

#include "tests/e2e/e2e_helpers.h"
#include "tests/support/stream_probe.h"

namespace {

using namespace e2e;
using testsupport::ReadIni;
using testsupport::WaitUntil;
using testsupport::WindowText;

bool WaitForLabel(PlayerProcess& p, const ControlPlace& label, const std::string& text,
                  DWORD ms = kWait) {
  return WaitUntil([&] { return LabelAt(p, label) == text; }, ms);
}

// Shows the list and plays `row` by selecting it and pressing Enter, as a user would.
void PlayRow(PlayerProcess& p, int row) {
  HWND list = PlaylistList(p);
  ASSERT_TRUE(testsupport::SelectListRow(list, row));
  PostMessageA(list, WM_KEYDOWN, VK_RETURN, 0);
}

TEST(PlaybackJourney, PlaysThroughTheListInEachMode) {
  ToneFolder songs({"a.wav", "b.wav", "c.wav"}, 1.5);
  PlayerProcess p;
  ASSERT_TRUE(StartWithFiles(p, songs.paths));

  PlayRow(p, 0);
  ASSERT_TRUE(WaitUntil([&] { return WindowText(p.mainWindow()) == kPlaying; }, kWait));
  EXPECT_TRUE(WaitForLabel(p, main_window::kTrackNumberLabel, "3/1"));
  EXPECT_EQ(LabelAt(p, main_window::kPlayStateLabel), "状态:播放");
  // Loop all: each row follows the last, and the last wraps to the first.
  EXPECT_TRUE(WaitForLabel(p, main_window::kTrackNumberLabel, "3/2"));
  EXPECT_TRUE(WaitForLabel(p, main_window::kTrackNumberLabel, "3/3"));
  EXPECT_TRUE(WaitForLabel(p, main_window::kTrackNumberLabel, "3/1"));

  // Repeat one: the left mode button; the same row keeps playing.
  Click(MainButton(p, main_window::kLoopModeButton));
  ASSERT_TRUE(WaitForLabel(p, main_window::kPlayModeLabel, "单曲循环"));
  EXPECT_EQ(ReadIni(p.file("配置文件.ini"), "播放模式"), "单曲循环");
  std::string row = LabelAt(p, main_window::kTrackNumberLabel);
  // Watched for more than two track lengths: the same row, playing, all along.
  EXPECT_TRUE(testsupport::HoldsFor(
      [&] {
        return LabelAt(p, main_window::kTrackNumberLabel) == row &&
               WindowText(p.mainWindow()) == kPlaying;
      },
      4000))
      << LabelAt(p, main_window::kTrackNumberLabel) << " " << WindowText(p.mainWindow());

  // Shuffle: the right mode button; playback goes on over other rows.
  Click(MainButton(p, main_window::kShuffleButton));
  ASSERT_TRUE(WaitForLabel(p, main_window::kPlayModeLabel, "随机循环"));
  EXPECT_EQ(ReadIni(p.file("配置文件.ini"), "播放模式"), "随机循环");
  std::set<std::string> seen;
  WaitUntil(
      [&] {
        seen.insert(LabelAt(p, main_window::kTrackNumberLabel));
        return seen.size() >= 2;
      },
      kWait);
  EXPECT_GE(seen.size(), 2u);
  EXPECT_EQ(WindowText(p.mainWindow()), kPlaying);
  EXPECT_EQ(Close(p), 0);
}

TEST(PlaybackJourney, PauseSeekVolumeAndMute) {
  ToneFolder songs({"a.wav"}, 12.0);
  PlayerProcess p;
  // Reads the stream inside the player: whether a pause holds the sound, not only the time.
  ASSERT_TRUE(testsupport::InstallStreamProbe(p));
  ASSERT_TRUE(StartWithFiles(p, songs.paths));
  // Dropped files leave the selection alone: with none, play only asks for songs.
  PlayRow(p, 0);
  ASSERT_TRUE(WaitUntil([&] { return Elapsed(p) >= 2; }, kWait));

  // Pause freezes the time; play resumes where it stopped.
  Click(MainButton(p, main_window::kPauseButton));
  ASSERT_TRUE(WaitUntil([&] { return WindowText(p.mainWindow()) == kPaused; }, kWait));
  EXPECT_EQ(LabelAt(p, main_window::kPlayStateLabel), "状态:暂停");
  int frozen = Elapsed(p);
  testsupport::StreamProbe probe(p.pid());
  testsupport::StreamVolumeProbe paused{}, now{};
  ASSERT_TRUE(probe.read(&paused));
  EXPECT_TRUE(testsupport::HoldsFor(
      [&] {
        return Elapsed(p) == frozen && probe.read(&now) &&
               now.positionBytes == paused.positionBytes;
      },
      2500))
      << "at " << now.positionBytes << " bytes, paused at " << paused.positionBytes;
  // The stream goes on from where it stood: by no more than it can have played since the
  // click (its output is paced by the clock).
  const auto clicked = std::chrono::steady_clock::now();
  Click(MainButton(p, main_window::kPlayButton));
  ASSERT_TRUE(WaitUntil([&] { return WindowText(p.mainWindow()) == kPlaying; }, kWait));
  ASSERT_TRUE(probe.read(&now));
  const auto since = std::chrono::steady_clock::now() - clicked;
  EXPECT_GE(now.positionBytes, paused.positionBytes);
  EXPECT_LE(
      static_cast<int64_t>(now.positionBytes - paused.positionBytes),
      4 * (44100 * std::chrono::duration_cast<std::chrono::microseconds>(since).count() / 1000000 +
           1));
  // On from where it stood (at least 2 s), not from the start.
  ASSERT_TRUE(WaitUntil([&] { return Elapsed(p) != frozen; }, kWait));
  EXPECT_GT(Elapsed(p), frozen);

  // A press three quarters along the seek track (195 of 260 pixels) lands three quarters
  // into the 12 s song, at 9 s: paused, so only the press can move the stream there.
  Click(MainButton(p, main_window::kPauseButton));
  ASSERT_TRUE(WaitUntil([&] { return WindowText(p.mainWindow()) == kPaused; }, kWait));
  ASSERT_LT(StreamSeconds(p), 8.5);
  testsupport::ClickAt(BarAt(p, main_window::kSeekTrack), 195, 1);
  EXPECT_TRUE(WaitUntil([&] { return std::fabs(StreamSeconds(p) - 9.0) < 0.1; }, kWait))
      << "the stream stands at " << StreamSeconds(p) << " s";
  Click(MainButton(p, main_window::kPlayButton));
  ASSERT_TRUE(WaitUntil([&] { return WindowText(p.mainWindow()) == kPlaying; }, kWait));

  // The volume bar: x = 25 is half volume, stored as 50, and the stream plays at half.
  const auto playsAt = [&](float volume) { return std::fabs(StreamVolume(p) - volume) < 1e-4f; };
  testsupport::ClickAt(BarAt(p, main_window::kVolumeTrack), 25, 1);
  EXPECT_TRUE(WaitUntil(
      [&] { return ReadIni(p.file("配置文件.ini"), "音量大小") == "50" && playsAt(0.5f); }, kWait))
      << "the stream plays at " << StreamVolume(p);
  // Muting shows the other button, silences the stream and keeps the stored volume;
  // unmuting brings it back.
  Click(MainButton(p, main_window::kMuteButton));
  EXPECT_TRUE(WaitUntil(
      [&] {
        return IsWindowVisible(MainButton(p, main_window::kUnmuteButton)) != 0 && playsAt(0.0f);
      },
      kWait))
      << "the stream plays at " << StreamVolume(p);
  EXPECT_EQ(ReadIni(p.file("配置文件.ini"), "音量大小"), "50");
  Click(MainButton(p, main_window::kUnmuteButton));
  EXPECT_TRUE(WaitUntil(
      [&] {
        return IsWindowVisible(MainButton(p, main_window::kMuteButton)) != 0 && playsAt(0.5f);
      },
      kWait))
      << "the stream plays at " << StreamVolume(p);
  EXPECT_EQ(ReadIni(p.file("配置文件.ini"), "音量大小"), "50");
  EXPECT_EQ(Close(p), 0);
}

TEST(PlaybackJourney, ASecondStartHandsItsFileToTheFirst) {
  ToneFolder songs({"a.wav", "b.wav"}, 5.0);
  PlayerProcess p;
  ASSERT_TRUE(StartWithFiles(p, {songs.paths[0]}));

  HANDLE second = p.startAnother("\"" + songs.paths[1] + "\"");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(WaitForSingleObject(second, kWait), WAIT_OBJECT_0);
  DWORD code = 1;
  GetExitCodeProcess(second, &code);
  CloseHandle(second);
  EXPECT_EQ(code, 0u);

  // The new file is row 1 at the top, renumbered, and playing.
  ASSERT_TRUE(WaitForRowCount(p, 2));
  auto rows = Rows(p);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"1", "b.wav", songs.paths[1]}));
  EXPECT_EQ(rows[1][0], "2");
  EXPECT_TRUE(WaitUntil([&] { return WindowText(p.mainWindow()) == kPlaying; }, kWait));
  EXPECT_TRUE(WaitForLabel(p, main_window::kTrackNumberLabel, "2/1"));
  EXPECT_EQ(Close(p), 0);
}

TEST(PlaybackJourney, ARestartRemembersModeVolumeListAndRows) {
  ToneFolder songs({"a.wav", "b.wav"}, 3.0);
  PlayerProcess p;
  ASSERT_TRUE(StartWithFiles(p, songs.paths));
  Click(MainButton(p, main_window::kShuffleButton));  // shuffle on
  ASSERT_TRUE(WaitForLabel(p, main_window::kPlayModeLabel, "随机循环"));
  testsupport::ClickAt(BarAt(p, main_window::kVolumeTrack), 37, 1);
  ASSERT_TRUE(
      WaitUntil([&] { return ReadIni(p.file("配置文件.ini"), "音量大小") == "74"; }, kWait));
  Click(MainButton(p, main_window::kShowPlaylistButton));
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(p.playlistWindow()) != 0; }, kWait));
  auto rows = Rows(p);
  ASSERT_EQ(Close(p), 0);

  ASSERT_TRUE(p.start());
  EXPECT_TRUE(WaitForLabel(p, main_window::kPlayModeLabel, "随机循环"));
  EXPECT_TRUE(IsWindowVisible(MainButton(p, main_window::kShuffleButton)) != 0);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(p.playlistWindow()) != 0; }, kWait));
  EXPECT_TRUE(WaitForRowCount(p, 2));
  EXPECT_EQ(Rows(p), rows);
  EXPECT_EQ(ReadIni(p.file("配置文件.ini"), "音量大小"), "74");
  // The volume bar's fill shows 37 pixels + 1.
  HWND fill = nullptr;
  for (HWND c = GetWindow(p.mainWindow(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r = testsupport::RectInParent(c);
    if (r.left == 229 && r.top == 134 && r.right - r.left != 51 && IsWindowVisible(c)) fill = c;
  }
  ASSERT_NE(fill, nullptr);
  RECT fr = testsupport::RectInParent(fill);
  EXPECT_EQ(fr.right - fr.left, 38);
  EXPECT_EQ(Close(p), 0);
}

}  // namespace
