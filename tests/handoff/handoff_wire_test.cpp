// The hand-off's numbers as text: what a later copy sends and what the running copy
// accepts from any process that sends it the registered message.
#include "handoff/handoff_wire.h"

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
  EXPECT_EQ(ParseDescription("5$32768&6"), (Description{5, kMaxPayloadLength, 6}));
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
      "5$32769&6",                 // payload above the limit
      "5$99999999999999999999&6",  // beyond 64 bits
      "0$1&6",
      "5$1&0",  // null addresses
      "5$1&6&7",
      "5$$1&6",         // extra separators inside a number
      "\0"s + "5$1&6",  // nothing before the zero byte
  };
  for (const std::string& s : cases) EXPECT_FALSE(ParseDescription(s)) << s;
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
