// A user drops a folder of tracker modules on the player and it plays through them, each
// with its true length: a press at the middle of the seek bar shows half of that length,
// and a press at the bar's end lets the track end and the next one start.
#include <gtest/gtest.h>

#include <map>

#include "tests/audiolib/module_cases.h"
#include "tests/e2e/e2e_helpers.h"

namespace {

using namespace e2e;
using testsupport::TempDir;
using testsupport::WaitUntil;
using testsupport::WindowText;

TEST(ModuleJourney, AFolderOfModulesPlaysThroughEachWithItsTrueLength) {
  // The modules of a few minutes; the forty-minute one would only slow the walk.
  std::map<std::string, double> lengths;
  std::map<std::string, std::string> fixtures;
  for (const moduletest::ModuleCase& c : moduletest::kModules) {
    if (c.seconds > 600) continue;
    fixtures[c.file] =
        testsupport::HostPath(testsupport::BinaryDir() + "/fixtures/modules/" + c.file);
    lengths[c.file] = c.seconds;
  }
  TempDir folder;
  const std::string missing = CopyFixtures(folder, fixtures);
  ASSERT_TRUE(missing.empty()) << missing;
  const size_t count = lengths.size();

  PlayerProcess p;
  ASSERT_TRUE(p.start());
  std::vector<std::vector<std::string>> rows;
  const std::string failed = DropFolderAndPlayFirst(p, folder.path(), count, &rows);
  ASSERT_TRUE(failed.empty()) << failed;
  ASSERT_TRUE(WaitUntil([&] { return WindowText(p.mainWindow()) == kPlaying; }, kWait));

  for (size_t row = 0; row < count; ++row) {
    // The file's name, not the row's, which takes the module's title.
    const std::string name = rows[row][2].substr(rows[row][2].rfind('\\') + 1);
    SCOPED_TRACE(name);
    ASSERT_EQ(lengths.count(name), 1u);
    const std::string counter = std::to_string(count) + "/" + std::to_string(row + 1);
    ASSERT_TRUE(
        WaitUntil([&] { return LabelAt(p, main_window::kTrackNumberLabel) == counter; }, kWait));
    ASSERT_TRUE(WaitUntil([&] { return Elapsed(p) >= 1; }, kWait)) << "it plays";

    // The middle of the 260-pixel track is half the module's length.
    const int half = int(lengths[name] / 2);
    testsupport::ClickAt(BarAt(p, main_window::kSeekTrack), 130, 1);
    EXPECT_TRUE(WaitUntil([&] { return Elapsed(p) >= half - 1 && Elapsed(p) <= half + 2; }, kWait))
        << "shows " << Elapsed(p) << " s, expected about " << half;

    // Its last pixel leaves under half a second: the module ends and the next one starts.
    testsupport::ClickAt(BarAt(p, main_window::kSeekTrack), 259, 1);
    const std::string next = std::to_string(count) + "/" + std::to_string((row + 1) % count + 1);
    EXPECT_TRUE(
        WaitUntil([&] { return LabelAt(p, main_window::kTrackNumberLabel) == next; }, kWait))
        << "ends";
  }
  EXPECT_EQ(Close(p), 0);
}

}  // namespace
