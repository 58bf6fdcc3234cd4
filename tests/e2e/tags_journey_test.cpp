// A folder of tagged music dropped on the real player: every row takes "Artist - Title"
// (or the title, or keeps its file name) from the file's tags, the playlist file keeps
// the names, and the next start shows them without reading a tag. With the setting off,
// every row keeps its file name.
#include <gtest/gtest.h>

#include <map>

#include "tests/e2e/e2e_helpers.h"
#include "tests/tags/tag_cases.h"

namespace {

using namespace e2e;
using testsupport::TempDir;
using testsupport::WaitUntil;

std::map<std::string, std::string> NamesByPath(PlayerProcess& p) {
  std::map<std::string, std::string> names;
  for (const auto& row : Rows(p)) names[row[2]] = row[1];
  return names;
}

// The fixtures copied into `folder`, and the names their rows must show.
std::map<std::string, std::string> CopyTagFixtures(const TempDir& folder, bool titles) {
  std::map<std::string, std::string> fixtures, expected;
  for (const tagtest::TagCase& c : tagtest::TagCases()) {
    fixtures[c.file] = tagtest::TagFixtureDir() + "\\" + c.file;
    expected[folder.file(c.file)] = titles ? c.name : c.file;
  }
  EXPECT_EQ(CopyFixtures(folder, fixtures), "");
  return expected;
}

TEST(TagsJourney, DroppedTaggedMusicShowsArtistAndTitleAndKeepsThemAcrossAStart) {
  TempDir folder;
  const std::map<std::string, std::string> expected = CopyTagFixtures(folder, true);
  PlayerProcess p;
  ASSERT_TRUE(p.start());
  ASSERT_TRUE(testsupport::DropFiles(p.mainWindow(), {folder.path()}));
  EXPECT_TRUE(WaitUntil([&] { return NamesByPath(p) == expected; }, kWait));
  EXPECT_EQ(NamesByPath(p), expected);
  EXPECT_EQ(Close(p), 0);

  // The file holds the names; the next start shows them as they are stored.
  std::string saved = testsupport::ReadFileBytes(p.file("播放列表.pl"));
  for (const auto& [path, name] : expected)
    EXPECT_NE(saved.find(testsupport::Gbk(name + "|" + path + "\r\n")), std::string::npos) << name;
  ASSERT_TRUE(p.start());
  ASSERT_TRUE(WaitForRowCount(p, expected.size()));
  EXPECT_EQ(NamesByPath(p), expected);
  EXPECT_EQ(Close(p), 0);
}

TEST(TagsJourney, WithTitlesFromTagsOffEveryRowKeepsItsFileName) {
  TempDir folder;
  const std::map<std::string, std::string> expected = CopyTagFixtures(folder, false);
  PlayerProcess p;
  ASSERT_TRUE(testsupport::WriteFileBytes(
      p.file("配置文件.ini"), testsupport::Gbk("[配置设置]\r\n从标签读取歌曲名=否\r\n")));
  ASSERT_TRUE(p.start());
  ASSERT_TRUE(testsupport::DropFiles(p.mainWindow(), {folder.path()}));
  ASSERT_TRUE(WaitForRowCount(p, expected.size()));
  EXPECT_EQ(NamesByPath(p), expected);
  EXPECT_EQ(Close(p), 0);
  // Nor did a name change before the end.
  std::string saved = testsupport::ReadFileBytes(p.file("播放列表.pl"));
  for (const auto& [path, name] : expected)
    EXPECT_NE(saved.find(testsupport::Gbk(name + "|" + path + "\r\n")), std::string::npos) << name;
}

}  // namespace
