// The settings file keeps the bytes earlier copies wrote: they handed the ANSI profile
// functions the player's own texts as GBK bytes, whatever the system's code page. Here an
// earlier copy's file is made exactly so, through those functions, and the store must read
// what that copy read, write the same bytes back, and write a fresh file the same way. The
// test runs in 936 and 1252.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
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

struct Stored {
  const char* key;
  std::string value;
};

const std::vector<Stored>& Values() {
  static const std::vector<Stored> values = {
      {state::kKeyPlayMode, "随机循环"},       {state::kKeyBackgroundColor, "16777215"},
      {state::kKeyShowPlaylist, state::kYes},  {state::kKeyTitlesFromTags, state::kNo},
      {state::kKeyMainWindowPlace, "100,-20"}, {state::kKeyVolume, "73"},
  };
  return values;
}

// What an earlier copy did: the GBK bytes of section, key and value to the ANSI function.
void WriteAsEarlierCopies(const std::string& file, const char* key, const std::string& value) {
  WritePrivateProfileStringA(Gbk(state::kSettingsSection).c_str(), Gbk(key).c_str(),
                             Gbk(value).c_str(), file.c_str());
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, file.c_str());
}

// What an earlier copy read for `key`, as the program's text.
std::string ReadAsEarlierCopies(const std::string& file, const char* key) {
  char buffer[256] = {};
  GetPrivateProfileStringA(Gbk(state::kSettingsSection).c_str(), Gbk(key).c_str(), "missing",
                           buffer, sizeof buffer, file.c_str());
  return text::FromCodePage(buffer, text::kGbk);
}

class SettingsStore : public testing::Test {
 protected:
  void SetUp() override {
    // Run in another code page's locale, the system must report that code page.
    if (const char* page = std::getenv("LYRAFEN_CODE_PAGE")) {
      ASSERT_EQ(GetACP(), static_cast<UINT>(std::atoi(page)));
    }
    SettingsPath = dir_.file(text::OwnTextAsSystemSawIt(state::kSettingsFileName));
    // The earlier copy's file: ASCII named, so the ANSI functions find it on every system.
    earlier_ = dir_.file("earlier.ini");
  }
  testsupport::TempDir dir_;
  std::string earlier_;
};

TEST_F(SettingsStore, AnEarlierFileReadsAsBeforeAndIsRewrittenByteForByte) {
  for (const Stored& s : Values()) WriteAsEarlierCopies(earlier_, s.key, s.value);
  const std::string file = ReadFileBytes(earlier_);
  ASSERT_FALSE(file.empty());
  ASSERT_TRUE(testsupport::WriteFileBytes(SettingsPath, file));
  const UINT page = GetACP();
  std::vector<std::string> read;
  for (const Stored& s : Values()) {
    SCOPED_TRACE(s.key);
    read.push_back(state::ReadSetting(s.key, "missing"));
    EXPECT_EQ(read.back(), ReadAsEarlierCopies(earlier_, s.key));
    // Where the system's code page holds every GBK byte pair, every value comes back.
    if (page == text::kGbk || page == text::kWestern) {
      EXPECT_EQ(read.back(), s.value);
    }
  }
  EXPECT_EQ(state::ReadSetting(state::kKeyResume, state::kNo), state::kNo);  // not there
  // Every value written again as read: the file does not change.
  for (size_t i = 0; i < Values().size(); ++i) state::WriteSetting(Values()[i].key, read[i]);
  state::FlushSettings();
  EXPECT_EQ(ReadFileBytes(SettingsPath), file);
}

TEST_F(SettingsStore, AFreshFileIsWrittenAsEarlierCopiesWroteIt) {
  for (const Stored& s : Values()) {
    state::WriteSetting(s.key, s.value);
    WriteAsEarlierCopies(earlier_, s.key, s.value);
  }
  state::FlushSettings();
  EXPECT_EQ(ReadFileBytes(SettingsPath), ReadFileBytes(earlier_));
  if (GetACP() == text::kGbk || GetACP() == text::kWestern) {
    const std::string start = Gbk("[配置设置]\r\n播放模式=");
    EXPECT_EQ(ReadFileBytes(SettingsPath).substr(0, start.size()), start);
  }
}

}  // namespace
