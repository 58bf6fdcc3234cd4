// A user drops a folder of one collection on the player: every file becomes a row, and each
// plays in turn for its whole length. The collections: the formats the add-ons bring (AAC,
// Apple Lossless, AC-3, Monkey's Audio, Musepack, True Audio, WMA, WavPack), and the files
// the built-in decoders once got wrong or refused (six-channel Vorbis, Opus and FLAC inside
// .ogg/.oga files, A-law WAVE, µ-law AIFF-C, and an MP3 whose channel mode changes).
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/e2e_helpers.h"
#include "tests/support/stream_probe.h"

namespace {

using namespace e2e;
using testsupport::TempDir;

struct Song {
  const char* fixture;
  int seconds;  // its length in whole seconds, which the elapsed time never passes
};

struct Collection {
  const char* name;
  const char* fixtures;               // the build's folder of the fixtures
  std::map<std::string, Song> songs;  // by its name in the dropped folder
};

const Collection kCollections[] = {
    // One file of each add-on, made by tests/audiolib/ffmpeg/make_fixtures.sh.
    {"AddonFormats",
     "format_addons",
     {
         {"tone.m4a", {"tone.m4a", 5}},
         {"tone.aac", {"tone.aac", 5}},
         {"tone_alac.m4a", {"tone_alac.m4a", 5}},
         {"tone.ac3", {"tone.ac3", 5}},
         {"mac-399.ape", {"mac-399.ape", 3}},
         {"tone.mpc", {"tone.mpc", 5}},
         {"tone.tta", {"tone.tta", 5}},
         {"tone.wma", {"tone.wma", 4}},
         {"tone.wv", {"tone.wv", 5}},
     }},
    // Made by tests/audiolib/runtime/make_fixtures.sh.
    {"OnceRefusedCodecs",
     "audio",
     {
         {"surround.ogg", {"tone_6ch.ogg", 5}},
         {"opus.ogg", {"tone_opus.ogg", 5}},
         {"lossless.oga", {"tone.oga", 5}},
         {"telephone.wav", {"tone_alaw.wav", 5}},
         {"telephone.aiff", {"tone_ulaw.aifc", 5}},
         {"joined.mp3", {"mode_change.mp3", 6}},
     }},
};

void PrintTo(const Collection& c, std::ostream* os) { *os << c.name; }

class FolderJourney : public ::testing::TestWithParam<Collection> {};

TEST_P(FolderJourney, EveryFilePlaysThroughForItsLength) {
  const Collection& c = GetParam();
  TempDir folder;
  std::map<std::string, std::string> fixtures;
  for (const auto& [name, song] : c.songs)
    fixtures[name] = testsupport::BinaryDir() + "\\fixtures\\" + c.fixtures + "\\" + song.fixture;
  const std::string missing = CopyFixtures(folder, fixtures);
  ASSERT_TRUE(missing.empty()) << missing;
  PlayerProcess p;
  // Reads the stream inside the player: how far into each file it was heard.
  ASSERT_TRUE(testsupport::InstallStreamProbe(p));
  ASSERT_TRUE(p.start());
  // Loop all from the first row: each row in turn, each heard to its end.
  std::vector<std::vector<std::string>> rows;
  const std::string failed = DropFolderAndPlayFirst(p, folder.path(), c.songs.size(), &rows);
  ASSERT_TRUE(failed.empty()) << failed;
  for (const PlayedRow& row : FollowEachRowToItsEnd(p, rows)) {
    ASSERT_TRUE(row.started) << row.name << " did not start";
    EXPECT_EQ(row.title, kPlaying) << row.name;
    ASSERT_EQ(c.songs.count(row.name), 1u) << row.name;
    // A row that cannot be played moves on at the next tick, still at 00:00. (How close to
    // its end the last tick falls depends on how busy the machine is: the stream-level tests
    // check lengths to the sample.)
    const int seconds = c.songs.at(row.name).seconds;
    EXPECT_GE(row.mostSeconds, 2) << row.name << " was skipped";
    EXPECT_LE(row.mostSeconds, seconds) << row.name << " played past its length";
    // The stream itself was heard to its end, read inside the player until the next row
    // showed (a read is some milliseconds; a second spares a busy machine's slow ones).
    EXPECT_GE(row.mostHeard, seconds - 1) << row.name << " was cut short";
  }
  EXPECT_EQ(Close(p), 0);
}

INSTANTIATE_TEST_SUITE_P(Collections, FolderJourney, ::testing::ValuesIn(kCollections),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
