// The hand-off's numbers as text: what a later copy sends and what the running copy
// accepts from any process that sends it the registered message.
#include "handoff/handoff_wire.h"
#include "text/code_page.h"
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

using namespace handoff;
using namespace std::string_literals;

TEST(HandoffWire, WParamSpellsDigitCountIdThenLength) {
  // A four-digit id and an 18-byte description: the digits 4, the id, then 1 and 8.
  EXPECT_EQ(EncodeWParam("1234", 18), 4123418u);
  EXPECT_EQ(DecodeWParam(4123418), (WParamFields{1234, 18}));

  struct Case {
    std::string pid;
    size_t length;
  } cases[] = {{"7", 1}, {"32", 9}, {"123456789", 99}, {"100", 10}, {"4", 42}};
  for (const Case& c : cases) {
    auto encoded = EncodeWParam(c.pid, c.length);
    ASSERT_TRUE(encoded) << c.pid;
    auto decoded = DecodeWParam(static_cast<int64_t>(*encoded));
    ASSERT_TRUE(decoded) << c.pid;
    EXPECT_EQ(std::to_string(decoded->processId), c.pid);
    EXPECT_EQ(decoded->descriptionLength, c.length);
  }
}

TEST(HandoffWire, EncodeRefusesWhatCannotBeSpelled) {
  EXPECT_FALSE(EncodeWParam("", 18));
  EXPECT_FALSE(EncodeWParam("1234567890", 18));  // ten digits: no single digit counts them
  EXPECT_FALSE(EncodeWParam("12a4", 18));
  EXPECT_FALSE(EncodeWParam("000", 18));  // no process has id 0: the receiver refuses it
  EXPECT_FALSE(EncodeWParam("1234", 0));
  EXPECT_FALSE(EncodeWParam("1234", 100));
}

TEST(HandoffWire, DecodeRefusesMalformedParameters) {
  const int64_t cases[] = {
      0,
      -4123418,                             // negative
      5,                                    // count 5 but no digits follow
      312,                                  // count 3 but only two digits left
      3123,                                 // id takes every digit: no length
      2005,                                 // id 0
      1500,                                 // length 0
      15100,                                // a 100-byte description
      std::numeric_limits<int64_t>::max(),  // 9 digits of id, then a huge length
      std::numeric_limits<int64_t>::min(),
  };
  for (int64_t w : cases) EXPECT_FALSE(DecodeWParam(w)) << w;
}

TEST(HandoffWire, DescriptionRoundTrips) {
  Description d{140737488355327ull, 26, 6291456};
  EXPECT_EQ(BuildDescription(d), "140737488355327$26&6291456");
  EXPECT_EQ(ParseDescription(BuildDescription(d)), d);
  // Bytes after a zero byte are not part of it.
  EXPECT_EQ(ParseDescription("5$1&6\0$$&&junk"s), (Description{5, 1, 6}));
  EXPECT_EQ(ParseDescription("5$" + std::to_string(kMaxPayloadLength) + "&6"),
            (Description{5, kMaxPayloadLength, 6}));
}

TEST(HandoffWire, DescriptionRefusesMalformedText) {
  const std::string cases[] = {
      "",
      "123",    // no "$"
      "5$1",    // no "&"
      "5&1$6",  // "&" before "$"
      "$1&6",
      "5$&6",
      "5$1&",  // an empty number
      "-5$1&6",
      "5$-1&6",
      "5$1&-6",  // signs
      "+5$1&6",
      " 5$1&6",
      "5$1&6 ",                    // anything but digits
      "5$0&6",                     // empty payload
      "5$99999999999999999999&6",  // beyond 64 bits
      "0$1&6",
      "5$1&0",  // null addresses
      "5$1&6&7",
      "5$$1&6",         // extra separators inside a number
      "\0"s + "5$1&6",  // nothing before the zero byte
  };
  for (const std::string& s : cases) EXPECT_FALSE(ParseDescription(s)) << s;
  EXPECT_FALSE(ParseDescription("5$" + std::to_string(kMaxPayloadLength + 1) + "&6"));
}

// UTF-8 from a UTF-16 literal, which no compiler option re-encodes.
std::string U8(std::u16string_view s) { return text::Utf8(s); }

// The payload keeps the message every copy reads for a path the code page holds, and
// carries any other path whole.
TEST(HandoffWire, PayloadIsTheCodePageWhereItHoldsThePathElseUtf8AfterTheMark) {
  const std::string mark(kUtf8Mark);
  const std::string loneSurrogate = "\xED\xA0\x80";  // half a UTF-16 pair
  const struct {
    const char* what;
    unsigned codePage;
    std::string text;
    std::string payload;  // empty: the mark and the text
  } cases[] = {
      {"936: GBK with second bytes 0x5C and 0x7C", text::kGbk, U8(u"C:\\歌乗\\亅.mp3"),
       "C:\\\xB8\xE8\x81\x5C\\\x81\x7C.mp3"},
      {"936: Hangul", text::kGbk, U8(u"C:\\방탄소년단 - 봄날.mp3"), ""},
      {"936: o umlaut", text::kGbk, U8(u"C:\\Björk - Jóga.flac"), ""},
      {"1252: o umlaut", text::kWestern, U8(u"C:\\Björk - Jóga.flac"),
       "C:\\Bj\xF6rk - J\xF3ga.flac"},
      {"1252: Chinese", text::kWestern, U8(u"C:\\晴天.mp3"), ""},
      {"932: katakana", text::kShiftJis, U8(u"C:\\ソ.mp3"), "C:\\\x83\x5C.mp3"},
      {"any: an emoji", text::kGbk, U8(u"C:\\🎵.ogg"), ""},
      {"any: a lone surrogate", text::kWestern, "C:\\x" + loneSurrogate, ""},
      {"ASCII", text::kGbk, "C:\\Music\\a.mp3", "C:\\Music\\a.mp3"},
      // Its 1252 bytes would begin with the mark.
      {"1252: text beginning with the mark's characters", text::kWestern, U8(u"ï»¿.mp3"), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string payload = EncodePayload(c.text, c.codePage);
    EXPECT_EQ(payload, c.payload.empty() ? mark + c.text : c.payload);
    EXPECT_LE(payload.size(), kMaxPayloadLength);
    EXPECT_EQ(DecodePayload(payload, c.codePage), c.text);
  }
}

TEST(HandoffWire, PayloadFromAnySender) {
  const std::string mark(kUtf8Mark);
  const struct {
    const char* what;
    unsigned codePage;
    std::string payload;
    std::string text;
  } cases[] = {
      {"a copy that knows no mark, in GBK", text::kGbk, "C:\\\xC7\xE7\xCC\xEC.mp3",
       U8(u"C:\\晴天.mp3")},
      {"a zero byte ends it", text::kGbk, "C:\\a.mp3\0junk"s, "C:\\a.mp3"},
      {"a zero byte ends the UTF-8 too", text::kGbk, mark + "a\0b"s, "a"},
      {"nothing but zero bytes", text::kGbk, "\0\0"s, ""},
      {"the mark alone", text::kWestern, mark, ""},
      {"bytes after the mark that are not UTF-8", text::kGbk, mark + "C:\\\xC7\xE7",
       U8(u"C:\\\uFFFD\uFFFD")},
      {"half a mark is code-page text", text::kWestern, "\xEF\xBB.mp3", U8(u"ï».mp3")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DecodePayload(c.payload, c.codePage), c.text);
  }
  // The longest command line Windows gives, in characters that take three UTF-8 bytes.
  const std::string longest = U8(std::u16string(32767, u'방'));
  EXPECT_EQ(EncodePayload(longest, text::kGbk).size(), kMaxPayloadLength);
}

TEST(HandoffWire, WindowHandleText) {
  struct Case {
    const char* text;
    int64_t handle;
  } cases[] = {
      {"", 0},
      {"abc", 0},
      {"-", 0},
      {"65620", 65620},
      {"-1234", -1234},
      {"+77", 77},
      {"  42x", 42},
      {"12 34", 12},
      {"99999999999999999999", 0},
      {"9223372036854775807", std::numeric_limits<int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
      {"9223372036854775808", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseWindowHandleText(c.text), c.handle) << c.text;
}
