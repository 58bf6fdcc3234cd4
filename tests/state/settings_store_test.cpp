// The settings file keeps the bytes earlier copies wrote: they handed the ANSI profile
// functions the player's own texts as GBK bytes, whatever the system's code page. Here an
// earlier copy's file is made exactly so, through those functions, and the store must read
// what that copy read, write the same bytes back, and write a fresh file the same way. The
// test runs in 936, 1252 and 932; in 932 some GBK bytes are no characters (an earlier copy's
// file was already lossy there), and the settings must still turn off and on and keep
// their keys apart.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "state/colors.h"
#include "state/paths.h"
#include "state/settings.h"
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

// The system's code page reads every GBK text of Values() back to the same bytes, as 936 and
// 1252 do. 932 does not: the last byte of "否" is a lone lead byte there, which an earlier
// copy's ANSI calls dropped from the file (the store keeps the text the system reads
// instead, so that file's "否" was never read back as "否" and is not rewritten as it was).
bool CodePageHoldsEveryText() {
  std::vector<std::string> texts = {state::kSettingsSection};
  for (const Stored& s : Values()) {
    texts.push_back(s.key);
    texts.push_back(s.value);
  }
  for (const std::string& t : texts) {
    const std::string gbk = Gbk(t);
    if (text::ToCodePage(text::FromCodePage(gbk, text::kSystemCodePage), text::kSystemCodePage) !=
        gbk)
      return false;
  }
  return true;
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
  if (!CodePageHoldsEveryText()) GTEST_SKIP() << "the earlier copy's file is lossy here";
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
  if (!CodePageHoldsEveryText()) GTEST_SKIP() << "the earlier copy's file is lossy here";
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

// Each key and value keeps its GBK bytes wherever the system's code page holds them, whatever
// the others do: on 932 the keys and "是" keep them though "否" cannot.
TEST_F(SettingsStore, EachTextKeepsItsBytesWhereTheCodePageHoldsThem) {
  const std::string file = ReadFileBytes(SettingsPath);
  ASSERT_TRUE(file.empty());
  for (const Stored& s : Values()) state::WriteSetting(s.key, s.value);
  state::WriteSetting(state::kKeyResume, state::kYes);
  state::FlushSettings();
  const std::string bytes = ReadFileBytes(SettingsPath);
  const auto holds = [](const std::string& t) {
    const std::string gbk = Gbk(t);
    return text::ToCodePage(text::FromCodePage(gbk, text::kSystemCodePage),
                            text::kSystemCodePage) == gbk;
  };
  int kept = 0;
  for (const Stored& s : Values()) {
    if (holds(s.key)) {
      EXPECT_NE(bytes.find("\n" + Gbk(s.key) + "="), std::string::npos) << s.key;
      ++kept;
    }
    if (holds(s.key) && holds(s.value)) {
      EXPECT_NE(bytes.find("\n" + Gbk(s.key) + "=" + Gbk(s.value) + "\r"), std::string::npos)
          << s.key;
    }
  }
  if (holds(state::kKeyResume) && holds(state::kYes)) {
    EXPECT_NE(bytes.find(Gbk(state::kKeyResume) + "=" + Gbk(state::kYes) + "\r"),
              std::string::npos);
  }
  EXPECT_GT(kept, 0);
}

// Every on/off setting turns off and on again: the value is compared as the file holds it.
// (On 932 "否" once never read back, so resume, media keys and titles from tags stayed on;
// on 65001 "是" and "否" were stored alike.)
TEST_F(SettingsStore, EveryOnOffSettingTurnsOffAndOnAgain) {
  const struct {
    const char* name;
    bool (*get)();
    void (*set)(bool);
    bool unset;
  } cases[] = {
      {"resume", state::ResumeOnStart, state::SetResumeOnStart, true},
      {"media keys", state::GlobalMediaKeys, state::SetGlobalMediaKeys, true},
      {"titles from tags", state::TitlesFromTags, state::SetTitlesFromTags, true},
      {"tray", state::MinimiseToTray, state::SetMinimiseToTray, false},
      {"playlist shown", state::PlaylistShown, state::SetPlaylistShown, false},
      {"last playing", [] { return state::ResumePointSetting().playing; },
       [](bool on) {
         state::SetResumePointSetting({3, 1.5, on});
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.get(), c.unset);
    for (bool on : {!c.unset, c.unset, !c.unset, c.unset}) {
      c.set(on);
      EXPECT_EQ(c.get(), on);
    }
  }
  // A word the player never writes leaves the default.
  state::WriteSetting(state::kKeyResume, "maybe");
  state::WriteSetting(state::kKeyMinimiseToTray, "maybe");
  EXPECT_TRUE(state::ResumeOnStart());
  EXPECT_FALSE(state::MinimiseToTray());
}

// No two keys become one, and the values that are not on/off come back through their
// accessors. (On 65001 "背景颜色" and "字体颜色" were once stored as the same key.)
TEST_F(SettingsStore, EveryKeyKeepsItsOwnValue) {
  const char* keys[] = {
      state::kKeyPlayMode,       state::kKeyBackgroundColor, state::kKeyFontColor,
      state::kKeySpectrumColor,  state::kKeyVolume,          state::kKeyShowPlaylist,
      state::kKeyTitlesFromTags, state::kKeyGlobalMediaKeys, state::kKeyResume,
      state::kKeyMinimiseToTray, state::kKeyLastRow,         state::kKeyLastSeconds,
      state::kKeyLastPlaying,    state::kKeyMainWindowPlace, state::kKeyPlaylistWindowPlace};
  for (size_t i = 0; i < std::size(keys); ++i) state::WriteSetting(keys[i], state::IntToText(i));
  for (size_t i = 0; i < std::size(keys); ++i) {
    EXPECT_EQ(state::ReadSetting(keys[i], "missing"), state::IntToText(i)) << keys[i];
  }

  state::SetColorSetting(state::PlayerColor::Background, 0x010203);
  state::SetColorSetting(state::PlayerColor::Font, 0x040506);
  state::SetColorSetting(state::PlayerColor::Spectrum, 0x070809);
  EXPECT_EQ(state::ColorSetting(state::PlayerColor::Background), 0x010203);
  EXPECT_EQ(state::ColorSetting(state::PlayerColor::Font), 0x040506);
  EXPECT_EQ(state::ColorSetting(state::PlayerColor::Spectrum), 0x070809);
  for (state::PlayMode mode :
       {state::PlayMode::Shuffle, state::PlayMode::RepeatOne, state::PlayMode::LoopAll}) {
    state::SetPlayModeSetting(mode);
    EXPECT_EQ(state::PlayModeSetting(), mode);
    EXPECT_EQ(state::PlayModeSettingText(), state::PlayModeText(mode));
  }
  state::WriteSetting(state::kKeyPlayMode, "乱序");
  EXPECT_EQ(state::PlayModeSetting(), state::PlayMode::Unknown);
  state::SetVolumeSetting(37);
  EXPECT_EQ(state::VolumeSetting(), 37);
  state::SetWindowPlaceSetting(state::PlayerWindow::Main, -40, 7);
  state::SetWindowPlaceSetting(state::PlayerWindow::Playlist, 300, 500);
  int left = 0, top = 0;
  ASSERT_TRUE(state::WindowPlaceSetting(state::PlayerWindow::Main, left, top));
  EXPECT_EQ(left, -40);
  EXPECT_EQ(top, 7);
  ASSERT_TRUE(state::WindowPlaceSetting(state::PlayerWindow::Playlist, left, top));
  EXPECT_EQ(left, 300);
  EXPECT_EQ(top, 500);
}

// A fresh file: every setting reads as its default.
TEST_F(SettingsStore, AnEmptyFileReadsAsTheDefaults) {
  EXPECT_EQ(state::PlayModeSetting(), state::PlayMode::LoopAll);
  EXPECT_EQ(state::PlayModeSettingText(), "全部循环");
  EXPECT_EQ(state::VolumeSetting(), 50);
  EXPECT_EQ(state::ColorSetting(state::PlayerColor::Background), state::kDefaultBackgroundColor);
  EXPECT_EQ(state::ColorSetting(state::PlayerColor::Font), state::kDefaultFontColor);
  EXPECT_EQ(state::ColorSetting(state::PlayerColor::Spectrum), state::kDefaultSpectrumColor);
  const state::ResumePoint point = state::ResumePointSetting();
  EXPECT_EQ(point.row, -1);
  EXPECT_EQ(point.seconds, 0);
  EXPECT_FALSE(point.playing);
  int left = 0, top = 0;
  EXPECT_FALSE(state::WindowPlaceSetting(state::PlayerWindow::Main, left, top));
}

}  // namespace
