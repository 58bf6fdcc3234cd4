// Where byte strings split in each code page the program meets: GBK (936), Shift JIS (932)
// and Western European (1252). Each case gives the answer in all three, so the table shows
// where they part.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/ansi_text.h"
#include "text/lead_bytes.h"

namespace {

using text::kGbkLeadBytes;
using text::kShiftJisLeadBytes;
using text::kSingleByteLeadBytes;
using text::LeadBytes;

constexpr size_t npos = std::string_view::npos;

struct CodePage {
  const char* name;
  LeadBytes lead;
};
const CodePage kCodePages[] = {
    {"936", kGbkLeadBytes}, {"932", kShiftJisLeadBytes}, {"1252", kSingleByteLeadBytes}};

// One input and its answer in 936, 932 and 1252.
struct Case {
  const char* what;
  std::string s;
  size_t in[3];
};

// Characters of the cases: "乗" is 0x81 0x5C in GBK, "ソ" 0x83 0x5C and "ポ" 0x83 0x7C in
// Shift JIS, "ｱ" is 0xB1 in Shift JIS (one byte), "é" 0xE9 in 1252.
TEST(AnsiText, LastBackslash) {
  const std::vector<Case> cases = {
      {"plain", "C:\\Music\\a.mp3", {8, 8, 8}},
      {"none", "a.mp3", {npos, npos, npos}},
      {"empty", "", {npos, npos, npos}},
      {"GBK second byte 0x5C", "C:\\\x81\x5c", {2, 2, 4}},
      {"GBK second byte 0x5C then a backslash", "C:\\\x81\x5c\\", {5, 5, 5}},
      {"Shift JIS so", "C:\\\x83\x5c\\x", {5, 5, 5}},
      {"Shift JIS so at the end", "C:\\\x83\x5c", {2, 2, 4}},
      {"half-width katakana before a backslash", "C:\\\xb1\\x", {2, 4, 4}},
      {"accented letter before a backslash", "C:\\Beyonc\xe9\\Halo.mp3", {2, 2, 10}},
      {"lead byte at the very end", "C:\\a\\\xe9", {4, 4, 4}},
  };
  for (const auto& c : cases)
    for (int cp = 0; cp < 3; ++cp)
      EXPECT_EQ(text::FindLastByte(c.s, '\\', kCodePages[cp].lead), c.in[cp])
          << c.what << " in " << kCodePages[cp].name;
}

TEST(AnsiText, FirstBar) {
  const std::vector<Case> bars = {
      {"plain", "a|b|c", {1, 1, 1}},
      {"GBK second byte 0x7C", "\x81\x7c|p", {2, 2, 1}},
      {"Shift JIS po", "\x83\x7c|p", {2, 2, 1}},
      {"half-width katakana before a bar", "\xb1|p", {npos, 1, 1}},
      {"accented letter before a bar", "Caf\xe9|p", {npos, npos, 4}},
      {"none", "abc", {npos, npos, npos}},
  };
  for (const auto& c : bars)
    for (int cp = 0; cp < 3; ++cp)
      EXPECT_EQ(text::FindByte(c.s, '|', 0, kCodePages[cp].lead), c.in[cp])
          << c.what << " in " << kCodePages[cp].name;
}

TEST(AnsiText, LineBreakEndsALineCutInTheMiddleOfACharacter) {
  const std::vector<Case> cases = {
      {"plain", "ab\r\ncd", {2, 2, 2}},
      {"lone CR", "a\rb\r\n", {3, 3, 3}},
      {"lead byte before CR LF", "a\x81\r\nb", {2, 2, 2}},
      {"accented letter before CR LF", "Caf\xe9\r\n", {4, 4, 4}},
      {"lead byte before a lone CR", "\x81\r\r\n", {2, 2, 2}},
      {"none", "abc\n", {npos, npos, npos}},
  };
  for (const auto& c : cases)
    for (int cp = 0; cp < 3; ++cp)
      EXPECT_EQ(text::FindLineBreak(c.s, 0, kCodePages[cp].lead), c.in[cp])
          << c.what << " in " << kCodePages[cp].name;
}

TEST(AnsiText, LoneLeadByteAtTheEnd) {
  const std::vector<Case> cases = {
      {"plain", "abc", {0, 0, 0}},
      {"empty", "", {0, 0, 0}},
      {"GBK character", "\xd5\xfd", {0, 0, 0}},
      {"cut GBK character", "a\xd5", {1, 0, 0}},
      {"cut Shift JIS character", "a\x83", {1, 1, 0}},
      {"whole Shift JIS character", "\x83\x5c", {0, 0, 0}},
      {"lead byte taken as a second byte", "\x81\x81", {0, 0, 0}},
      {"half-width katakana", "\xb1", {1, 0, 0}},
      {"accented letter", "Caf\xe9", {1, 1, 0}},
  };
  for (const auto& c : cases)
    for (int cp = 0; cp < 3; ++cp)
      EXPECT_EQ(text::EndsInLoneLeadByte(c.s, kCodePages[cp].lead), c.in[cp] != 0)
          << c.what << " in " << kCodePages[cp].name;
}

TEST(AnsiText, CaseFoldingLeavesSecondBytesAlone) {
  // "\x83\x41" is a Shift JIS character whose second byte is "A"; in 1252 it is two letters.
  const std::vector<Case> cases = {
      {"ASCII letters fold", "C:\\MUSIC\\A.MP3", {1, 1, 1}},
      {"second byte A is not a", "\x83\x41", {0, 0, 1}},
  };
  const std::vector<std::string> needles = {"music\\a.mp3", "\x83\x61"};
  for (size_t i = 0; i < cases.size(); ++i)
    for (int cp = 0; cp < 3; ++cp)
      EXPECT_EQ(text::ContainsIgnoringCase(cases[i].s, needles[i], kCodePages[cp].lead),
                cases[i].in[cp] != 0)
          << cases[i].what << " in " << kCodePages[cp].name;
}

TEST(LeadBytes, TablesOfTheCodePages) {
  // The ranges the systems report for these code pages.
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(kGbkLeadBytes(c), c >= 0x81 && c <= 0xFE);
    EXPECT_EQ(kShiftJisLeadBytes(c), (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC));
    EXPECT_FALSE(kSingleByteLeadBytes(c));
  }
  // The program's rule is GBK until start-up sets the system's.
  EXPECT_EQ(text::AnsiLeadBytes(), kGbkLeadBytes);
}

}  // namespace
