// ReplayGain through the real Lyrafen.exe: two FLAC files of one sine 6 dB apart, tagged
// as a ReplayGain scanner tags them, play at one level with the track's gain and keep
// their difference with the album's; a track whose peak is full scale is never raised
// past it while clipping is prevented; a track joined to the one before plays at its own. The level
// is read inside the player from what the library says was heard (tests/support/stream_probe.h);
// the user's volume stays as set.
#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "tests/support/player_driver.h"
#include "tests/support/stream_probe.h"

namespace {

using testsupport::PlayerProcess;
using testsupport::WaitUntil;
using testsupport::WindowText;
namespace main_window = testsupport::main_window;

constexpr DWORD kWait = 30000;

std::string Fixture(const std::string& name) {
  return testsupport::BinaryDir() + "\\fixtures\\playback\\" + name;
}

double Db(double ratio) { return 20 * std::log10(ratio); }

// Starts the player over `rows` with the ReplayGain settings `settings` (lines of the
// settings file), playing the first row; returns the level and the gain of each row as
// heard, the next row started by the next button. The level is read once a quarter of a
// second has been heard, so the 256 samples it looks at are the row's own.
struct Heard {
  float level = -1, gain = -1, volume = -1;
};
std::vector<Heard> PlayRows(const std::vector<std::string>& rows, const std::string& settings) {
  PlayerProcess p;
  std::string list;
  for (const std::string& row : rows) list += row + "|" + Fixture(row) + "\r\n";
  EXPECT_TRUE(testsupport::WriteFileBytes(p.file("播放列表.pl"), list));
  EXPECT_TRUE(testsupport::WriteFileBytes(
      p.file("配置文件.ini"),
      testsupport::Gbk(
          "[配置设置]\r\n音量大小=60\r\n恢复播放=是\r\n上次曲目=0\r\n上次位置=0.0001\r\n"
          "上次播放中=是\r\n" +
          settings)));
  EXPECT_TRUE(testsupport::InstallStreamProbe(p));
  std::vector<Heard> heard;
  if (!p.start()) {
    ADD_FAILURE() << "the player did not start";
    return heard;
  }
  testsupport::StreamProbe probe(p.pid());
  uint32_t previous = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i]);
    if (i > 0) PostMessageA(p.control(main_window::kNextButton), BM_CLICK, 0, 0);
    testsupport::StreamVolumeProbe now{};
    EXPECT_TRUE(WaitUntil(
        [&] {
          return probe.read(&now) && now.openStreams == 1 && now.handle != previous &&
                 now.positionBytes >= 44100;
        },
        kWait))
        << "stream " << now.handle << " at " << now.positionBytes;
    previous = now.handle;
    heard.push_back({now.level, now.gain, now.volume});
  }
  PostMessageA(p.control(main_window::kCloseButton), BM_CLICK, 0, 0);
  EXPECT_EQ(p.waitForExit(kWait), 0);
  return heard;
}

TEST(PlayerReplayGain, TrackModeEvensTheLevelAlbumModeKeepsTheDifference) {
  // rg_loud: the sine at half scale, track gain -6.02 dB; rg_quiet: at a quarter, track
  // gain 0; both album gain -6.02 dB (one album, its loudest track at the reference).
  const std::vector<std::string> rows = {"rg_loud.flac", "rg_quiet.flac"};
  const struct {
    const char* mode;
    double differenceDb;  // loud over quiet, as heard
    float loudGain, quietGain;
  } cases[] = {
      {"曲目", 0.0, 0.5f, 1.0f},
      {"专辑", 6.02, 0.5f, 0.5f},
      {"关闭", 6.02, 1.0f, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    const std::vector<Heard> heard = PlayRows(rows, std::string("回放增益=") + c.mode + "\r\n");
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NEAR(heard[0].gain, c.loudGain, 1e-3);
    EXPECT_NEAR(heard[1].gain, c.quietGain, 1e-3);
    ASSERT_GT(heard[0].level, 0.05f);
    ASSERT_GT(heard[1].level, 0.05f);
    EXPECT_NEAR(Db(heard[0].level / heard[1].level), c.differenceDb, 0.05);
    std::printf("%s: loud over quiet as heard %+.3f dB (gains %.4f, %.4f)\n", c.mode,
                Db(heard[0].level / heard[1].level), heard[0].gain, heard[1].gain);
    // The user's volume is untouched: the settings' 60 % on both.
    EXPECT_FLOAT_EQ(heard[0].volume, 0.6f);
    EXPECT_FLOAT_EQ(heard[1].volume, 0.6f);
  }
}

TEST(PlayerReplayGain, APeakAtFullScaleIsNotRaisedPastItWhileClippingIsPrevented) {
  // rg_full: the sine at full scale, peak 1.0, track gain +6 dB; rg_loud beside it as the
  // measure of the level untouched (half scale, its gain of 0.5 undone).
  const std::vector<std::string> rows = {"rg_full.flac", "rg_loud.flac"};
  const std::vector<Heard> kept = PlayRows(rows, "回放增益=曲目\r\n");
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_FLOAT_EQ(kept[0].gain, 1.0f) << "scaled down to peak x gain = 1";
  EXPECT_NEAR(Db(kept[0].level / (kept[1].level / kept[1].gain)), Db(2), 0.05)
      << "full scale is twice half scale, and no more";
  const std::vector<Heard> raised = PlayRows(rows, "回放增益=曲目\r\n防止削波=否\r\n");
  ASSERT_EQ(raised.size(), 2u);
  EXPECT_NEAR(Db(raised[0].gain), 6.0, 0.01) << "the tag's +6 dB, clipping allowed";
  // The pre-amp adds to every tagged track; files without tags take their own setting.
  const std::vector<Heard> preamp =
      PlayRows({"rg_loud.flac", "rg_untagged.flac"}, "预增益=-3\r\n无增益信息时=-9\r\n");
  ASSERT_EQ(preamp.size(), 2u);
  EXPECT_NEAR(Db(preamp[0].gain), -6.02 - 3, 0.01);
  EXPECT_NEAR(Db(preamp[1].gain), -9, 0.01);
}

// Two tracks cut from one half-scale sine, tagged -6.02 dB and 0 dB, play on in one
// stream: after the join the stream plays the second track's gain, and the level heard
// doubles (the exact sample of the change is the library's own test's, bass_core_test).
TEST(PlayerReplayGain, AJoinedTrackPlaysAtItsOwnGain) {
  PlayerProcess p;
  std::string list;
  for (const char* name : {"rg_join_1.flac", "rg_join_2.flac"})
    list += std::string(name) + "|" + Fixture(name) + "\r\n";
  ASSERT_TRUE(testsupport::WriteFileBytes(p.file("播放列表.pl"), list));
  // Resumed paused at the first row's start, so the watch is set before anything is heard.
  ASSERT_TRUE(testsupport::WriteFileBytes(
      p.file("配置文件.ini"),
      testsupport::Gbk("[配置设置]\r\n恢复播放=是\r\n上次曲目=0\r\n上次位置=0.0001\r\n"
                       "上次播放中=否\r\n")));
  ASSERT_TRUE(testsupport::InstallStreamProbe(p));
  ASSERT_TRUE(p.start());
  ASSERT_TRUE(
      WaitUntil([&] { return WindowText(p.mainWindow()) == "Lyrafen - [暂停播放]"; }, kWait));
  testsupport::StreamProbe probe(p.pid());
  testsupport::StreamVolumeProbe first{}, second{};
  testsupport::StreamEndsProbe ends{};
  ASSERT_TRUE(probe.read(&first));
  ASSERT_TRUE(probe.watchEnds(&ends));
  EXPECT_NEAR(first.gain, 0.5f, 1e-3);
  PostMessageA(p.control(main_window::kPlayButton), BM_CLICK, 0, 0);
  // A quarter of a second into the first track (2 s long), before the join.
  ASSERT_TRUE(WaitUntil(
      [&] {
        return probe.read(&first) && first.positionBytes >= 44100 && probe.readEnds(&ends) &&
               ends.count == 0;
      },
      kWait));
  ASSERT_TRUE(WaitUntil([&] { return probe.readEnds(&ends) && ends.count >= 1; }, kWait));
  EXPECT_EQ(ends.notices[0].joined, 1u) << "the tracks did not play on in one stream";
  ASSERT_TRUE(
      WaitUntil([&] { return probe.read(&second) && second.positionBytes >= 44100; }, kWait));
  EXPECT_EQ(second.handle, ends.watched) << "one stream throughout";
  EXPECT_NEAR(Db(second.level / first.level), 6.02, 0.05);
  EXPECT_NEAR(second.gain, 1.0f, 1e-3);
  PostMessageA(p.control(main_window::kCloseButton), BM_CLICK, 0, 0);
  EXPECT_EQ(p.waitForExit(kWait), 0);
}

}  // namespace
