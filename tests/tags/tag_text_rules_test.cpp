// How 8-bit tag fields are read in each code page the program meets, and how a row's song
// name is made from a file's title and artist.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tags/eight_bit_text.h"
#include "tags/song_name.h"
#include "text/lead_bytes.h"

namespace {

using tags::EightBitReading;
using text::kGbkLeadBytes;
using text::kShiftJisLeadBytes;
using text::kSingleByteLeadBytes;

constexpr EightBitReading L = EightBitReading::Latin1;
constexpr EightBitReading C = EightBitReading::CodePage;

// One field's bytes (written as escapes, so they are the same bytes in every build) and
// how they are read on a 936, a 932 and a 1252 system.
struct FieldCase {
  const char* what;
  std::string bytes;
  EightBitReading in936, in932, in1252;
};

TEST(EightBitField, ReadInTheCodePageOnlyWhenValidThereAndNotPlausibleLatin1) {
  const std::vector<FieldCase> cases = {
      {"empty", "", L, L, L},
      {"ASCII reads the same either way", "Jay Chou - Qing Tian", L, L, L},
      // GBK.
      {"GBK Zhou Jielun (Shift JIS half-width katakana byte by byte)", "\xd6\xdc\xbd\xdc\xc2\xd7",
       C, C, L},
      {"GBK Qing Tian (no Shift JIS: its last lead byte stands alone)", "\xc7\xe7\xcc\xec", C, L,
       L},
      {"GBK one character, ai", "\xb0\xae", C, C, L},
      {"GBK after a Latin word: Beyond yuedui", "Beyond\xc0\xd6\xb6\xd3", C, C, L},
      {"GBK with ASCII around: di 1 ji",
       "\xb5\xda"
       "1\xbc\xaf",
       C, C, L},
      {"GBK artist and title", "\xd6\xdc\xbd\xdc\xc2\xd7 - \xc7\xe7\xcc\xec", C, L, L},
      {"GBK extension character with an ASCII trail byte", "\x81\x40", C, C, L},
      {"GBK cut in the middle of a character", "\xd6\xdc\xbd", L, C, L},
      {"GBK lone character glued to a Latin letter (the known limit)", "A\xc3\xe6", L, L, L},
      // Shift JIS.
      {"Shift JIS Qing Tian (valid GBK too)", "\x90\xb0\x93\x56", C, C, L},
      {"Shift JIS konnichiwa", "\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd", C, C, L},
      {"Shift JIS half-width katakana (no GBK: its last lead byte stands alone)", "\xb1\xb2\xb3", L,
       C, L},
      // Real Latin-1, most of it also valid GBK byte by byte.
      {"Latin-1 Bjork, o umlaut", "Bj\xf6rk", L, L, L},
      {"Latin-1 Motorhead, o umlaut", "Mot\xf6rhead", L, L, L},
      {"Latin-1 Motley Crue, two umlauts",
       "M\xf6tley Cr\xfc"
       "e",
       L, L, L},
      {"Latin-1 Sigur Ros, o acute", "Sigur R\xf3s", L, L, L},
      {"Latin-1 Informacoes, two accented letters together",
       "Informa\xe7\xf5"
       "es",
       L, L, L},
      {"Latin-1 Francoise, c cedilla", "Fran\xe7oise Hardy", L, L, L},
      {"Latin-1 AEnima, ligature first", "\xc6nima", L, L, L},
      {"Latin-1 Cafe, e acute at the end: no valid GBK", "Caf\xe9", L, L, L},
      // In Shift JIS 0xA9 is a half-width katakana standing alone: the rule reads it so.
      {"Latin-1 copyright sign before a blank", "\xa9 2001", L, C, L},
      {"Windows-1252 apostrophe in Don't", "Don\x92t", L, L, L},
      {"0xFF is no GBK character", "\xff\xff", L, L, L},
      {"0x80 alone is no character", "\x80", L, L, L},
      {"four accented letters in a row are no Latin word", "x\xe9\xe8\xea\xe0", C, C, L},
  };
  for (const FieldCase& c : cases) {
    EXPECT_EQ(tags::ReadEightBitField(c.bytes, kGbkLeadBytes), c.in936) << c.what << " in 936";
    EXPECT_EQ(tags::ReadEightBitField(c.bytes, kShiftJisLeadBytes), c.in932) << c.what << " in 932";
    EXPECT_EQ(tags::ReadEightBitField(c.bytes, kSingleByteLeadBytes), c.in1252)
        << c.what << " in 1252";
  }
}

struct NameCase {
  const char* what;
  std::string title, artist, fileName, name;
};

TEST(SongName, ArtistAndTitleTitleAloneOrTheFileName) {
  const std::vector<NameCase> cases = {
      {"both", "Halo", "Beyoncé", "01.mp3", "Beyoncé - Halo"},
      {"no artist", "Halo", "", "01.mp3", "Halo"},
      {"no title", "", "Beyoncé", "01 - Track 01.mp3", "01 - Track 01.mp3"},
      {"neither", "", "", "a.mp3", "a.mp3"},
      {"a title of blanks is none", "   ", "x", "a.mp3", "a.mp3"},
      {"an artist of blanks is none", "Halo", " \t ", "a.mp3", "Halo"},
      {"Chinese", "晴天", "周杰伦", "a.mp3", "周杰伦 - 晴天"},
      {"Hangul and an emoji", "봄날 \xF0\x9F\x8C\xB8", "방탄소년단", "a.mp3",
       "방탄소년단 - 봄날 \xF0\x9F\x8C\xB8"},
      {"the file name is kept byte for byte", "", "", " odd|name .mp3", " odd|name .mp3"},
  };
  for (const NameCase& c : cases)
    EXPECT_EQ(tags::SongName(c.title, c.artist, c.fileName), c.name) << c.what;
}

struct TidyCase {
  const char* what;
  std::string in, out;
};

TEST(SongName, TagTextIsMadeFitForOneLineOfThePlaylistFile) {
  const std::vector<TidyCase> cases = {
      {"plain", "Halo", "Halo"},
      {"blanks at the ends", "  Halo \t", "Halo"},
      {"runs of blanks", "a  \t b", "a b"},
      {"line breaks and zero bytes", std::string("a\r\nb\0c", 7), "a b c"},
      {"the separator", "AC|DC", "AC/DC"},
      {"characters beyond ASCII stay", "Jóga 晴天", "Jóga 晴天"},
  };
  for (const TidyCase& c : cases) EXPECT_EQ(tags::TidyTagText(c.in), c.out) << c.what;

  // Long text is cut at a character boundary, never inside one: three-byte characters
  // after one byte leave room for 83 of them.
  std::string longText;
  for (int i = 0; i < 200; ++i) longText += "晴";
  std::string cut = tags::TidyTagText("x" + longText);
  EXPECT_EQ(cut.size(), 1 + 83 * 3u);
  EXPECT_EQ(cut.substr(cut.size() - 3), "晴");
  // A four-byte character is never split either.
  std::string emoji;
  for (int i = 0; i < 100; ++i) emoji += "\xF0\x9F\x8C\xB8";
  cut = tags::TidyTagText("ab" + emoji);
  EXPECT_EQ(cut.size(), 2 + 62 * 4u);
}

}  // namespace
