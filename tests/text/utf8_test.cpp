// UTF-8 inside, UTF-16 at Windows' edge: every name Windows can give (lone surrogates
// included) survives the trip both ways, and bytes that are not UTF-8 become U+FFFD.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "text/utf8.h"

namespace {

using text::Utf16;
using text::Utf8;

std::string Bytes(std::initializer_list<unsigned> b) {
  std::string s;
  for (unsigned c : b) s.push_back(static_cast<char>(c));
  return s;
}

std::string Hex(std::u16string_view w) {
  std::string s;
  char buffer[8];
  for (char16_t u : w) {
    snprintf(buffer, sizeof buffer, "%04X ", static_cast<unsigned>(u));
    s += buffer;
  }
  return s;
}

struct Case {
  const char* what;
  std::string utf8;
  std::u16string utf16;
};

// Text that goes both ways unchanged.
TEST(Utf8, RoundTripsBothWays) {
  const std::vector<Case> cases = {
      {"empty", "", u""},
      {"ASCII with a backslash", "C:\\a.mp3", u"C:\\a.mp3"},
      {"embedded NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"two bytes", "Bj\xC3\xB6rk", u"Bj\u00F6rk"},
      {"three bytes", "\xE4\xB8\xAD", u"\u4E2D"},
      {"Hangul", "\xEB\xB0\xA9", u"\uBC29"},
      {"last of the basic plane", "\xEF\xBF\xBF", u"\uFFFF"},
      {"replacement character itself", "\xEF\xBF\xBD", u"\uFFFD"},
      {"emoji: a surrogate pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
      {"last code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {"lone high surrogate",
       "a\xED\xA0\xBD"
       "b",
       std::u16string{u'a', 0xD83D, u'b'}},
      {"lone low surrogate", "\xED\xB8\x80", std::u16string{0xDE00}},
      {"lone high surrogate at the end", "a\xED\xAF\xBF", std::u16string{u'a', 0xDBFF}},
      {"surrogates in the wrong order", "\xED\xB8\x80\xED\xA0\xBD", std::u16string{0xDE00, 0xD83D}},
      {"high, then a pair", "\xED\xA0\xBD\xF0\x9F\x98\x80", std::u16string{0xD83D, 0xD83D, 0xDE00}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Hex(Utf16(c.utf8)), Hex(c.utf16));
    EXPECT_EQ(Utf8(c.utf16), c.utf8);
#ifdef _WIN32
    const std::wstring wide(c.utf16.begin(), c.utf16.end());
    EXPECT_EQ(text::Wide(c.utf8), wide);
    EXPECT_EQ(Utf8(wide), c.utf8);
#endif
  }
}

// Bytes that are not UTF-8: one U+FFFD for each longest piece that could have begun a
// character, and what follows it is read on.
TEST(Utf8, InvalidBytesBecomeReplacementCharacters) {
  const char16_t R = 0xFFFD;
  const std::vector<Case> cases = {
      {"continuation byte alone", Bytes({0x80}), {R}},
      {"bytes never in UTF-8", Bytes({0xFF, 0xFE, 'a'}), {R, R, u'a'}},
      {"overlong two-byte slash", Bytes({0xC0, 0xAF}), {R, R}},
      {"overlong three-byte slash", Bytes({0xE0, 0x80, 0xAF}), {R, R, R}},
      {"overlong four-byte", Bytes({0xF0, 0x8F, 0xBF, 0xBF}), {R, R, R, R}},
      {"above U+10FFFF", Bytes({0xF4, 0x90, 0x80, 0x80}), {R, R, R, R}},
      {"F5 lead", Bytes({0xF5, 0x80}), {R, R}},
      {"three-byte cut at the end", Bytes({'a', 0xE4, 0xB8}), {u'a', R}},
      {"three-byte cut by ASCII", Bytes({0xE4, 0xB8, 'a'}), {R, u'a'}},
      {"four-byte cut at the end", Bytes({0xF0, 0x9F, 0x98}), {R}},
      {"four-byte cut by a new lead", Bytes({0xF0, 0x9F, 0xC3, 0xB6}), {R, 0x00F6}},
      {"GBK bytes", Bytes({0xD6, 0xD0, 0xCE, 0xC4}), {R, R, R, R}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Hex(Utf16(c.utf8)), Hex(c.utf16));
    // What comes back out is UTF-8 that goes both ways.
    const std::string clean = Utf8(Utf16(c.utf8));
    EXPECT_EQ(Utf8(Utf16(clean)), clean);
  }
}

// A pair written as two three-byte surrogates (CESU-8, not UTF-8) is read as the pair it
// spells, as Windows would join the two units anyway; written back, it is the one
// four-byte character.
TEST(Utf8, SeparatelyWrittenPairJoins) {
  const std::string cesu = Bytes({0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80});
  EXPECT_EQ(Utf16(cesu), u"\U0001F600");
  EXPECT_EQ(Utf8(Utf16(cesu)), "\xF0\x9F\x98\x80");
}

#ifdef _WIN32
// Into a fixed buffer (a list row being painted): as much as fits, a pair whole or not at all.
TEST(Utf8, WideIntoStopsBeforeTheRoomEndsAndNeverSplitsAPair) {
  const std::string text =
      "a\xF0\x9F\x98\x80"
      "b";  // a, a pair, b: four units
  const struct {
    size_t room;
    std::wstring written;
  } cases[] = {
      {1, L""},
      {2, L"a"},
      {3, L"a"},
      {4, L"a\xD83D\xDE00"},
      {5,
       L"a\xD83D\xDE00"
       L"b"},
      {9,
       L"a\xD83D\xDE00"
       L"b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    wchar_t buffer[16];
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    EXPECT_EQ(text::WideInto(text, buffer, c.room), c.written.size());
    EXPECT_EQ(std::wstring(buffer), c.written);
  }
}
#endif

}  // namespace
