// Song names read from real tagged files on a Chinese system: every tag kind the player's
// formats carry, 8-bit fields holding GBK or real Latin-1, damaged files.
#include <windows.h>

#include <gtest/gtest.h>

#include "tags/tag_reader.h"
#include "tests/tags/tag_cases.h"
#include "text/utf8.h"

namespace {

TEST(TagReader, EveryFixtureGivesItsSongName) {
  ASSERT_EQ(GetACP(), 936u) << "the expected names are GBK";
  for (const tagtest::TagCase& c : tagtest::TagCases()) {
    const std::string path = tagtest::TagFixtureDir() + "\\" + c.file;
    // A missing file would give its file name too.
    ASSERT_NE(GetFileAttributesW(text::Wide(path).c_str()), INVALID_FILE_ATTRIBUTES) << c.file;
    EXPECT_EQ(tags::ReadSongName(path, c.file), c.name) << c.file;
  }
}

TEST(TagReader, MissingFileAndFolderHaveNoTags) {
  const std::string missing = tagtest::TagFixtureDir() + "\\no such file.mp3";
  EXPECT_EQ(tags::ReadSongName(missing, "no such file.mp3"), "no such file.mp3");
  EXPECT_EQ(tags::ReadSongName(tagtest::TagFixtureDir(), "tags"), "tags");
}

}  // namespace
