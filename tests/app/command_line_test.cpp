#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* line;
  const char* joined;
};

TEST(CommandLine, GathersArgumentsAfterTheProgramPath) {
  const Case cases[] = {
      {"C:\\Lyrafen\\Lyrafen.exe", ""},
      {"\"C:\\Program Files\\Lyrafen\\Lyrafen.exe\"", ""},
      {"Lyrafen.exe D:\\a.mp3", "D:\\a.mp3"},
      // Quotes keep blanks inside one argument and are dropped.
      {"Lyrafen.exe \"D:\\My Music\\a b.mp3\"", "D:\\My Music\\a b.mp3"},
      // A path with single blanks passed without quotes is rebuilt whole.
      {"Lyrafen.exe D:\\My Music\\a.mp3", "D:\\My Music\\a.mp3"},
      // Runs of blanks and tabs separate like one blank.
      {"Lyrafen.exe   a.mp3 \t  b.mp3   ", "a.mp3 b.mp3"},
      // A quote in the middle of an argument only toggles quoting.
      {"Lyrafen.exe D:\\\"x y\"\\z.mp3", "D:\\x y\\z.mp3"},
      // An unterminated quote runs to the end.
      {"Lyrafen.exe \"D:\\a b", "D:\\a b"},
      {"Lyrafen.exe \"\"", ""},
      // GBK bytes pass through untouched (0x5C trail byte included).
      {"Lyrafen.exe D:\\音乐\\表.mp3", "D:\\音乐\\表.mp3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::JoinArguments(app::SplitCommandLine(c.line)), c.joined) << c.line;
  }
}

TEST(CommandLine, SplitsQuotedRunsIntoSingleArguments) {
  auto args = app::SplitCommandLine("p.exe \"a b\" c \"\" d");
  ASSERT_EQ(args.size(), 5u);
  EXPECT_EQ(args[1], "a b");
  EXPECT_EQ(args[3], "");
}

TEST(CommandLine, VeryLongArgumentsAreGatheredWhole) {
  std::string big(100000, 'x');
  EXPECT_EQ(app::JoinArguments(app::SplitCommandLine("p.exe " + big + " " + big)), big + " " + big);
}

}  // namespace
