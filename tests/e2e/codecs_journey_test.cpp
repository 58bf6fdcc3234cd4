// A user drops a folder of files the built-in decoders once got wrong or refused: six-channel
// Vorbis, Opus and FLAC inside .ogg/.oga files, A-law WAVE, µ-law AIFF-C, and an MP3 whose
// channel mode changes. Every file becomes a row and each plays in turn for its whole length.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "tests/e2e/e2e_helpers.h"

namespace {

using namespace e2e;
using testsupport::TempDir;
using testsupport::WaitUntil;
using testsupport::WindowText;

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

int Elapsed(PlayerProcess& p) {
  std::string t = LabelAt(p, 232, 48);
  return t.size() == 5 ? std::stoi(t.substr(0, 2)) * 60 + std::stoi(t.substr(3)) : -1;
}

TEST(CodecsJourney, AFolderOfOnceRefusedFilesPlaysThroughEachForItsLength) {
  TempDir folder;
  const std::string fixtures = testsupport::BinaryDir() + "\\fixtures\\audio\\";
  for (const auto& song : kSongs) {
    std::string bytes = testsupport::ReadFileBytes(fixtures + song.second.fixture);
    ASSERT_FALSE(bytes.empty()) << song.second.fixture;
    ASSERT_TRUE(testsupport::WriteFileBytes(folder.file(song.first), bytes));
  }
  PlayerProcess p;
  ASSERT_TRUE(p.start());
  ASSERT_TRUE(testsupport::DropFiles(p.mainWindow(), {folder.path()}));
  ASSERT_TRUE(WaitForRowCount(p, kSongs.size()));
  auto rows = Rows(p);
  HWND list = PlaylistList(p);
  ASSERT_TRUE(testsupport::SelectListRow(list, 0));
  PostMessageA(list, WM_KEYDOWN, VK_RETURN, 0);
  const std::string total = std::to_string(kSongs.size());
  for (size_t row = 0; row < rows.size(); ++row) {
    const std::string name = rows[row][1];
    const std::string counter = total + "/" + std::to_string(row + 1);
    ASSERT_TRUE(WaitUntil([&] { return LabelAt(p, 20, 48) == counter; }, kWait))
        << name << " did not start";
    EXPECT_EQ(WindowText(p.mainWindow()), "Lyrafen - [正在播放]") << name;
    int most = 0;
    WaitUntil(
        [&] {
          if (LabelAt(p, 20, 48) != counter) return true;
          most = std::max(most, Elapsed(p));
          return false;
        },
        kWait);
    // A row that cannot be played moves on at the next tick, still at 00:00; lengths to the
    // sample are checked by the stream-level tests.
    ASSERT_EQ(kSongs.count(name), 1u) << name;
    EXPECT_GE(most, 2) << name << " was skipped";
    EXPECT_LE(most, kSongs.at(name).seconds) << name << " played past its length";
  }
  EXPECT_EQ(Close(p), 0);
}

}  // namespace
