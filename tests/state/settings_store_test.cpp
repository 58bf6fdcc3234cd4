// The settings file keeps the bytes earlier copies wrote: the player's own texts as GBK
// bytes, which the ANSI profile functions took in the system's code page. A file written
// that way reads back as the same values and, written again, stays byte for byte the same.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/paths.h"
#include "state/settings_store.h"
#include "state/settings_values.h"
#include "tests/support/test_paths.h"
#include "text/code_page.h"

namespace {

using testsupport::Gbk;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

class SettingsStore : public testing::Test {
 protected:
  void SetUp() override {
    SettingsPath = dir_.file(text::OwnTextAsSystemSawIt(state::kSettingsFileName));
  }
  testsupport::TempDir dir_;
};

struct Stored {
  const char* key;
  std::string value;
};

const std::vector<Stored>& EarlierValues() {
  static const std::vector<Stored> values = {
      {state::kKeyPlayMode, "随机循环"},       {state::kKeyBackgroundColor, "16777215"},
      {state::kKeyShowPlaylist, state::kYes},  {state::kKeyTitlesFromTags, state::kNo},
      {state::kKeyMainWindowPlace, "100,-20"}, {state::kKeyVolume, "73"},
  };
  return values;
}

std::string EarlierFile() {
  std::string text = "[配置设置]\r\n";
  for (const Stored& s : EarlierValues()) text += std::string(s.key) + "=" + s.value + "\r\n";
  return Gbk(text);
}

TEST_F(SettingsStore, AnEarlierFileReadsBackAndIsRewrittenByteForByte) {
  const std::string file = EarlierFile();
  ASSERT_FALSE(file.empty());
  ASSERT_TRUE(WriteFileBytes(SettingsPath, file));
  for (const Stored& s : EarlierValues()) {
    SCOPED_TRACE(s.key);
    EXPECT_EQ(state::ReadSetting(s.key, "missing"), s.value);
  }
  EXPECT_EQ(state::ReadSetting(state::kKeyResume, state::kNo), state::kNo);  // not there
  EXPECT_FALSE(state::TitlesFromTags());
  // Every value written again as read: the file does not change.
  for (const Stored& s : EarlierValues()) state::WriteSetting(s.key, s.value);
  state::FlushSettings();
  EXPECT_EQ(ReadFileBytes(SettingsPath), file);
  // A new value joins in GBK too.
  state::WriteSetting(state::kKeyResume, state::kYes);
  state::FlushSettings();
  EXPECT_EQ(ReadFileBytes(SettingsPath), file + Gbk("恢复播放=是\r\n"));
}

TEST_F(SettingsStore, AFreshFileIsWrittenAsEarlierCopiesWroteIt) {
  state::WriteSetting(state::kKeyPlayMode, "单曲循环");
  state::FlushSettings();
  EXPECT_EQ(ReadFileBytes(SettingsPath), Gbk("[配置设置]\r\n播放模式=单曲循环\r\n"));
  EXPECT_EQ(state::ReadSetting(state::kKeyPlayMode, state::kDefaultPlayMode), "单曲循环");
}

}  // namespace
