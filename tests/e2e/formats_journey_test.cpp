// A user with a collection in the formats the add-ons bring (AAC, Apple Lossless, AC-3,
// Monkey's Audio, Musepack, True Audio, WMA, WavPack) drops its folder on the player: every
// file becomes a row, and each plays in turn for its whole length.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/e2e/e2e_helpers.h"

namespace {

using namespace e2e;
using testsupport::TempDir;

// One file of each add-on (made by tests/audiolib/ffmpeg/make_fixtures.sh), with its length
// in whole seconds, which the elapsed time never passes.
const std::map<std::string, int> kSongs = {
    {"tone.m4a", 5}, {"tone.aac", 5}, {"tone_alac.m4a", 5}, {"tone.ac3", 5}, {"mac-399.ape", 3},
    {"tone.mpc", 5}, {"tone.tta", 5}, {"tone.wma", 4},      {"tone.wv", 5},
};

TEST(FormatsJourney, AFolderOfEveryAddonFormatPlaysThroughEachForItsLength) {
  TempDir folder;
  std::map<std::string, std::string> fixtures;
  for (const auto& song : kSongs) {
    fixtures[song.first] = testsupport::BinaryDir() + "\\fixtures\\format_addons\\" + song.first;
  }
  const std::string missing = CopyFixtures(folder, fixtures);
  ASSERT_TRUE(missing.empty()) << missing;
  PlayerProcess p;
  ASSERT_TRUE(p.start());
  // Loop all from the first row: each row in turn, each heard to its end.
  std::vector<std::vector<std::string>> rows;
  const std::string failed = DropFolderAndPlayFirst(p, folder.path(), kSongs.size(), &rows);
  ASSERT_TRUE(failed.empty()) << failed;
  for (const PlayedRow& row : FollowEachRowToItsEnd(p, rows)) {
    ASSERT_TRUE(row.started) << row.name << " did not start";
    EXPECT_EQ(row.title, "Lyrafen - [正在播放]") << row.name;
    // A row that cannot be played moves on at the next tick, still at 00:00. (How close to
    // its end the last tick falls depends on how busy the machine is: the stream-level tests
    // check lengths to the sample.)
    EXPECT_GE(row.mostSeconds, 2) << row.name << " was skipped";
    EXPECT_LE(row.mostSeconds, kSongs.at(row.name)) << row.name << " played past its length";
  }
  EXPECT_EQ(Close(p), 0);
}

}  // namespace
