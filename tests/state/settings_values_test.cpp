#include "state/settings_values.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "text/code_page.h"

namespace {

TEST(SettingsValues, ToNumberReadsTheLongestNumberPrefix) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"3289650", 3289650},
      {"  57472", 57472},
      {"-12", -12},
      {"+7", 7},
      {"75", 75},
      {"12.5", 12.5},
      {"1e3", 1000},
      {"2E-1", 0.2},
      {"1e", 1},
      {"42abc", 42},
      {"abc", 0},
      {"", 0},
      {".5", 0.5},
      {"-", 0},
      {"0x1F", 0},
      {"inf", 0},
      {"nan", 0},
      {"是", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(state::ToNumber(c.text), c.value) << c.text;
}

TEST(SettingsValues, TruncateCutsTowardZeroAndSaturates) {
  EXPECT_EQ(state::Truncate(37.5), 37);
  EXPECT_EQ(state::Truncate(-37.5), -37);
  EXPECT_EQ(state::Truncate(75 / 2.0), 37);
  EXPECT_EQ(state::Truncate(1e30), 2147483647);
  EXPECT_EQ(state::Truncate(-1e30), -2147483647 - 1);
  EXPECT_EQ(state::Truncate(state::ToNumber("1e400")), 2147483647);
}

TEST(SettingsValues, NumbersAreWrittenAsPlainDecimalText) {
  EXPECT_EQ(state::IntToText(74), "74");
  EXPECT_EQ(state::IntToText(-5), "-5");
  EXPECT_EQ(state::DoubleToText(100.0), "100");
  EXPECT_EQ(state::DoubleToText(0.5), "0.5");
}

}  // namespace

TEST(SettingsValues, WindowPlacesReadBackAndAnythingElseIsRefused) {
  const struct {
    const char* text;
    bool read;
    int left, top;
  } cases[] = {
      {"50,50", true, 50, 50},
      {"-1920,-8", true, -1920, -8},
      {"2147483647,-2147483648", true, 2147483647, -2147483648},
      {"2147483648,0", false, 0, 0},
      {"12345678901,0", false, 0, 0},
      {"", false, 0, 0},
      {"50", false, 0, 0},
      {"50,", false, 0, 0},
      {",50", false, 0, 0},
      {"50,50,50", false, 0, 0},
      {" 50,50", false, 0, 0},
      {"50, 50", false, 0, 0},
      {"5x,50", false, 0, 0},
      {"-,50", false, 0, 0},
      {"--5,50", false, 0, 0},
  };
  for (const auto& c : cases) {
    int left = 7, top = 9;
    EXPECT_EQ(state::WindowPlaceFromText(c.text, left, top), c.read) << c.text;
    EXPECT_EQ(left, c.read ? c.left : 7) << c.text;
    EXPECT_EQ(top, c.read ? c.top : 9) << c.text;
  }
  for (int value : {0, 1, -1, 300, -32000, 2147483647, -2147483647 - 1}) {
    int left = 0, top = 0;
    EXPECT_TRUE(state::WindowPlaceFromText(state::WindowPlaceText(value, value / 2), left, top));
    EXPECT_EQ(left, value);
    EXPECT_EQ(top, value / 2);
  }
}

TEST(SettingsValues, ReplayGainModeAndGainsAsStored) {
  for (state::GainMode mode :
       {state::GainMode::Off, state::GainMode::Track, state::GainMode::Album})
    EXPECT_EQ(state::GainModeFromText(state::GainModeText(mode)), mode);
  EXPECT_STREQ(state::GainModeText(state::GainMode::Off), "关闭");
  EXPECT_STREQ(state::GainModeText(state::GainMode::Track), "曲目");
  EXPECT_STREQ(state::GainModeText(state::GainMode::Album), "专辑");
  // A text the player does not know, or none: the default, which changes only tagged files.
  for (const char* text : {"", "album", "专辑 ", "Off"})
    EXPECT_EQ(state::GainModeFromText(text), state::GainMode::Track) << text;

  const struct {
    const char* text;
    int db;
  } gains[] = {{"0", 0},   {"-6", -6},   {"+3", 3},  {"15", 15},   {"-15", -15},
               {"16", 15}, {"-99", -15}, {"2.9", 2}, {"-2.9", -2}, {"", 0},
               {"abc", 0}, {"1e9", 15},  {"nan", 0}};
  for (const auto& g : gains) EXPECT_EQ(state::GainDbFromText(g.text), g.db) << g.text;
}

TEST(SettingsValues, TheVolumeIsStoredAsTwiceThePixelsAndReadBackHeldToTheBar) {
  const struct {
    int volume;
    const char* stored;
  } written[] = {{25, "50"}, {50, "100"}, {0, "0"}, {37, "74"}};
  for (const auto& c : written) {
    EXPECT_EQ(state::StoredVolumeText(c.volume), c.stored) << c.volume;
    EXPECT_EQ(state::VolumeFromStored(c.stored), c.volume) << c.stored;
  }
  const struct {
    const char* stored;
    int volume;
  } read[] = {
      {"100", 50}, {"75", 37}, {"74", 37},   {"1", 0},   {"0", 0},
      {"", 0},     {"abc", 0}, {"1000", 50}, {"-20", 0}, {"99999999999", 50},
  };
  for (const auto& c : read) EXPECT_EQ(state::VolumeFromStored(c.stored), c.volume) << c.stored;
}

// The texts the settings file is handed for the player's own keys and values, on the
// systems' code pages: where the code page holds a text's GBK bytes, exactly the text that
// writes those bytes (the file earlier copies wrote); no two texts ever stored alike (on 65001
// "是" and "否" would both be two replacement characters, and the color keys one key); one
// stored as its GBK bytes reads back as itself.
TEST(SettingsValues, OwnTextsAreStoredDistinctOnEveryCodePage) {
  const std::vector<std::string> own = {
      state::kSettingsSection,
      state::kKeyPlayMode,
      state::kKeyBackgroundColor,
      state::kKeyFontColor,
      state::kKeySpectrumColor,
      state::kKeyVolume,
      state::kKeyShowPlaylist,
      state::kKeyTitlesFromTags,
      state::kKeyGlobalMediaKeys,
      state::kKeyResume,
      state::kKeyMinimiseToTray,
      state::kKeyLastRow,
      state::kKeyLastSeconds,
      state::kKeyLastPlaying,
      state::kKeyMainWindowPlace,
      state::kKeyPlaylistWindowPlace,
      state::kYes,
      state::kNo,
      "全部循环",
      "单曲循环",
      "随机循环",
      state::kKeyReplayGainMode,
      state::kKeyReplayGainPreamp,
      state::kKeyUntaggedGain,
      state::kKeyPreventClipping,
      "关闭",
      "曲目",
      "专辑",
  };
#ifdef _WIN32
  const std::vector<unsigned> pages = {text::SystemCodePage()};
#else
  const std::vector<unsigned> pages = {936,  932,  949,  950,  874,  1250, 1251, 1252, 1253,
                                       1254, 1255, 1256, 1257, 1258, 437,  850,  866,  65001};
#endif
  for (unsigned page : pages) {
    SCOPED_TRACE(page);
#ifndef _WIN32
    text::SetSystemCodePage(page);
#endif
    std::set<std::string> stored;
    for (const std::string& o : own) {
      SCOPED_TRACE(o);
      const std::string s = text::OwnTextAsStored(o);
      EXPECT_TRUE(stored.insert(s).second) << "stored like another: " << s;
      // The system writes it and reads the same text back.
      const auto bytes = text::ToCodePage(s, page);
      ASSERT_TRUE(bytes.has_value()) << s;
      EXPECT_EQ(text::FromCodePage(*bytes, page), s);
      // Where the code page holds the GBK bytes, the file holds them, as earlier copies wrote.
      const std::string gbk = *text::ToCodePage(o, text::kGbk);
      if (text::ToCodePage(text::FromCodePage(gbk, page), page) == gbk) {
        EXPECT_EQ(*bytes, gbk);
        EXPECT_EQ(text::OwnTextFromStored(s), o);
      }
    }
  }
#ifndef _WIN32
  // The cases that once broke: "否" on 932 (these tables read its last byte as a
  // replacement character) and every text on 65001 are kept as themselves; on 936 and 1252
  // every text keeps its GBK bytes.
  text::SetSystemCodePage(932);
  EXPECT_EQ(text::OwnTextAsStored(state::kNo), state::kNo);
  EXPECT_EQ(*text::ToCodePage(text::OwnTextAsStored(state::kYes), 932), "\xCA\xC7");
  text::SetSystemCodePage(65001);
  EXPECT_EQ(text::OwnTextAsStored(state::kKeyFontColor), state::kKeyFontColor);
  // Where neither the GBK bytes (here a lone lead byte at the end, read as a replacement
  // character) nor the text is held, the characters the code page lacks are escaped.
  text::SetSystemCodePage(932);
  EXPECT_EQ(text::OwnTextAsStored(state::kKeyGlobalMediaKeys), "全局媒体\\u952E");
  EXPECT_EQ(text::OwnTextFromStored("全局媒体\\u952E"), state::kKeyGlobalMediaKeys);
  for (unsigned page : {936u, 1252u}) {
    text::SetSystemCodePage(page);
    for (const std::string& o : own) {
      EXPECT_EQ(text::ToCodePage(text::OwnTextAsStored(o), page), text::ToCodePage(o, text::kGbk))
          << page << " " << o;
    }
  }
  text::SetSystemCodePage(text::kGbk);
#endif
}
