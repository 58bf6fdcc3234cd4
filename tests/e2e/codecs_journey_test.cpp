// A user drops a folder of files the built-in decoders once got wrong or refused: six-channel
// Vorbis, Opus and FLAC inside .ogg/.oga files, A-law WAVE, µ-law AIFF-C, and an MP3 whose
// channel mode changes. Every file becomes a row and each plays in turn for its whole length.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/e2e/e2e_helpers.h"

namespace {

using namespace e2e;
using testsupport::TempDir;

// Fixtures made by tests/audiolib/runtime/make_fixtures.sh: the name in the folder, the
// fixture, and its length in whole seconds, which the elapsed time never passes.
struct Song {
  const char* fixture;
  int seconds;
};
const std::map<std::string, Song> kSongs = {
    {"surround.ogg", {"tone_6ch.ogg", 5}},     {"opus.ogg", {"tone_opus.ogg", 5}},
    {"lossless.oga", {"tone.oga", 5}},         {"telephone.wav", {"tone_alaw.wav", 5}},
    {"telephone.aiff", {"tone_ulaw.aifc", 5}}, {"joined.mp3", {"mode_change.mp3", 6}},
};

TEST(CodecsJourney, AFolderOfOnceRefusedFilesPlaysThroughEachForItsLength) {
  TempDir folder;
  std::map<std::string, std::string> fixtures;
  for (const auto& song : kSongs) {
    fixtures[song.first] = testsupport::BinaryDir() + "\\fixtures\\audio\\" + song.second.fixture;
  }
  const std::string missing = CopyFixtures(folder, fixtures);
  ASSERT_TRUE(missing.empty()) << missing;
  PlayerProcess p;
  ASSERT_TRUE(p.start());
  std::vector<std::vector<std::string>> rows;
  const std::string failed = DropFolderAndPlayFirst(p, folder.path(), kSongs.size(), &rows);
  ASSERT_TRUE(failed.empty()) << failed;
  for (const PlayedRow& row : FollowEachRowToItsEnd(p, rows)) {
    ASSERT_TRUE(row.started) << row.name << " did not start";
    EXPECT_EQ(row.title, "Lyrafen - [正在播放]") << row.name;
    // A row that cannot be played moves on at the next tick, still at 00:00; lengths to the
    // sample are checked by the stream-level tests.
    ASSERT_EQ(kSongs.count(row.name), 1u) << row.name;
    EXPECT_GE(row.mostSeconds, 2) << row.name << " was skipped";
    EXPECT_LE(row.mostSeconds, kSongs.at(row.name).seconds)
        << row.name << " played past its length";
  }
  EXPECT_EQ(Close(p), 0);
}

}  // namespace
