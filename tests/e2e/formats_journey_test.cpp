// A user with a collection in the formats the add-ons bring (AAC, Apple Lossless, AC-3,
// Monkey's Audio, Musepack, True Audio, WMA, WavPack) drops its folder on the player: every
// file becomes a row, and each plays in turn for its whole length.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "tests/e2e/e2e_helpers.h"

namespace {

using namespace e2e;
using testsupport::TempDir;
using testsupport::WaitUntil;
using testsupport::WindowText;

// One file of each add-on (made by tests/audiolib/ffmpeg/make_fixtures.sh), with its length
// in whole seconds, which the elapsed time never passes.
const std::map<std::string, int> kSongs = {
    {"tone.m4a", 5}, {"tone.aac", 5}, {"tone_alac.m4a", 5}, {"tone.ac3", 5}, {"mac-399.ape", 3},
    {"tone.mpc", 5}, {"tone.tta", 5}, {"tone.wma", 4},      {"tone.wv", 5},
};

int Elapsed(PlayerProcess& p) {
  std::string t = LabelAt(p, 232, 48);
  return t.size() == 5 ? std::stoi(t.substr(0, 2)) * 60 + std::stoi(t.substr(3)) : -1;
}

TEST(FormatsJourney, AFolderOfEveryAddonFormatPlaysThroughEachForItsLength) {
  TempDir folder;
  const std::string fixtures = testsupport::BinaryDir() + "\\fixtures\\format_addons\\";
  for (const auto& song : kSongs) {
    std::string bytes = testsupport::ReadFileBytes(fixtures + song.first);
    ASSERT_FALSE(bytes.empty()) << song.first;
    ASSERT_TRUE(testsupport::WriteFileBytes(folder.file(song.first), bytes));
  }
  PlayerProcess p;
  ASSERT_TRUE(p.start());
  ASSERT_TRUE(testsupport::DropFiles(p.mainWindow(), {folder.path()}));
  ASSERT_TRUE(WaitForRowCount(p, kSongs.size()));
  auto rows = Rows(p);

  // Loop all from the first row: each row in turn, each heard to its end.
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
    // A row that cannot be played moves on at the next tick, still at 00:00. (How close to
    // its end the last tick falls depends on how busy the machine is: the stream-level tests
    // check lengths to the sample.)
    EXPECT_GE(most, 2) << name << " was skipped";
    EXPECT_LE(most, kSongs.at(name)) << name << " played past its length";
  }
  EXPECT_EQ(Close(p), 0);
}

}  // namespace
