// Text in the code pages the program meets (936, 932, 1252): read into UTF-8 and written
// back exactly, or refused when a character has no exact form there. The same table runs
// natively (iconv) and under Wine (the system's own tables), so both roads agree.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "text/code_page.h"

namespace {

using text::FromCodePage;
using text::kGbk;
using text::kShiftJis;
using text::kWestern;
using text::ToCodePage;

std::string Show(const std::optional<std::string>& s) {
  if (!s) return "(none)";
  std::string out;
  char buffer[4];
  for (unsigned char c : *s) {
    snprintf(buffer, sizeof buffer, "%02X ", c);
    out += buffer;
  }
  return out;
}

const std::optional<std::string> kNone;

// One text and its bytes in 936, 932 and 1252, or none where it has no exact form.
struct Case {
  const char* what;
  std::string utf8;
  std::optional<std::string> in[3];
};
const unsigned kPages[] = {kGbk, kShiftJis, kWestern};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"ASCII", "C:\\Music\\a.mp3", {"C:\\Music\\a.mp3", "C:\\Music\\a.mp3", "C:\\Music\\a.mp3"}},
      {"empty", "", {"", "", ""}},
      {"embedded NUL",
       std::string("a\0b", 3),
       {std::string("a\0b", 3), std::string("a\0b", 3), std::string("a\0b", 3)}},
      {"Chinese",
       "\xE4\xB8\xAD\xE6\x96\x87",  // 中文
       {"\xD6\xD0\xCE\xC4", "\x92\x86\x95\xB6", kNone}},
      {"katakana whose second byte is a backslash",
       "\xE3\x82\xBD",  // ソ
       {"\xA5\xBD", "\x83\x5C", kNone}},
      {"half-width katakana", "\xEF\xBD\xB1", {kNone, "\xB1", kNone}},  // ｱ
      {"e acute: pinyin in GBK, no best fit to e", "\xC3\xA9", {"\xA8\xA6", kNone, "\xE9"}},
      {"o umlaut", "M\xC3\xB6tley", {kNone, kNone, "M\xF6tley"}},
      {"infinity: no best fit to 8", "\xE2\x88\x9E", {"\xA1\xDE", "\x81\x87", kNone}},
      {"euro", "\xE2\x82\xAC", {"\x80", kNone, "\x80"}},
      {"Hangul", "\xEB\xB0\xA9", {kNone, kNone, kNone}},
      {"emoji", "\xF0\x9F\x98\x80", {kNone, kNone, kNone}},
      {"lone surrogate", "a\xED\xA0\xBD", {kNone, kNone, kNone}},
      {"bytes that are not UTF-8", "a\xFF", {kNone, kNone, kNone}},
      {"one character without a form spoils the text",
       "\xE4\xB8\xAD\xEB\xB0\xA9",
       {kNone, kNone, kNone}},
  };
  return cases;
}

TEST(CodePage, WritesExactlyOrRefuses) {
  for (const auto& c : Cases()) {
    for (int p = 0; p < 3; ++p) {
      SCOPED_TRACE(std::string(c.what) + " in " + std::to_string(kPages[p]));
      const auto written = ToCodePage(c.utf8, kPages[p]);
      EXPECT_EQ(Show(written), Show(c.in[p]));
      if (written) {
        EXPECT_EQ(FromCodePage(*written, kPages[p]), c.utf8);
      }
    }
  }
}

// Bytes as a file in the code page may hold them: nothing dropped, what the table does
// not define is a replacement character (or, in 1252, the C1 control Windows maps it to).
TEST(CodePage, ReadsBytes) {
  struct Read {
    const char* what;
    std::string bytes;
    unsigned page;
    std::string utf8;
  };
  const std::vector<Read> cases = {
      {"GBK whose second byte is a backslash", "\x81\x5C", kGbk, "\xE4\xB9\x97"},       // 乗
      {"Shift JIS whose second byte is a bar", "\x83\x7C", kShiftJis, "\xE3\x83\x9D"},  // ポ
      {"1252 accents", "Beyonc\xE9", kWestern, "Beyonc\xC3\xA9"},
      {"1252's undefined bytes", "\x81\x8D\x8F\x90\x9D", kWestern,
       "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
      {"UTF-8 as a code page", "\xC3\xA9\xFF", text::kUtf8CodePage, "\xC3\xA9\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FromCodePage(c.bytes, c.page), c.utf8);
    // Written back, the same bytes.
    if (c.page != text::kUtf8CodePage) {
      EXPECT_EQ(Show(ToCodePage(c.utf8, c.page)), Show(c.bytes));
    }
  }
}

// A double-byte character cut at the end of the text keeps what came before it and gives
// something for the cut byte, never a crash or an empty text.
TEST(CodePage, CutCharacterKeepsWhatCameBefore) {
  for (unsigned page : {kGbk, kShiftJis}) {
    SCOPED_TRACE(page);
    const std::string read = FromCodePage("ab\x83", page);
    ASSERT_GE(read.size(), 3u);
    EXPECT_EQ(read.substr(0, 2), "ab");
  }
}

// The system's code page (0) is the one the system reports.
TEST(CodePage, SystemCodePageIsTheSystems) {
#ifndef _WIN32
  EXPECT_EQ(text::SystemCodePage(), kGbk);  // the default off Windows
#endif
  const unsigned system = text::SystemCodePage();
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Show(ToCodePage(c.utf8, text::kSystemCodePage)), Show(ToCodePage(c.utf8, system)));
  }
#ifndef _WIN32
  text::SetSystemCodePage(kShiftJis);
  EXPECT_EQ(FromCodePage("\x83\x5C", text::kSystemCodePage), "\xE3\x82\xBD");
  text::SetSystemCodePage(kGbk);
#endif
}

}  // namespace
