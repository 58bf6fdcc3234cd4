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
