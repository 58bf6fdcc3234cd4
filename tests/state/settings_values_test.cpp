#include "state/settings_values.h"

#include <gtest/gtest.h>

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
