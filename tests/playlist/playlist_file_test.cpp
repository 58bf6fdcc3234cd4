// The playlist file's form: a list the system's code page holds is written in it, byte for
// byte as the program always wrote it; a list with any row it cannot hold is written as
// UTF-8 after a byte-order mark; either reads back as the same rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "playlist/playlist_file.h"
#include "text/code_page.h"
#include "text/lead_bytes.h"
#include "text/utf8.h"

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// UTF-8 from a UTF-16 literal, which no compiler option re-encodes.
std::string U8(std::u16string_view s) { return text::Utf8(s); }

struct CodePage {
  unsigned number;
  text::LeadBytes lead;
};
const CodePage k936{text::kGbk, text::kGbkLeadBytes};
const CodePage k932{text::kShiftJis, text::kShiftJisLeadBytes};
const CodePage k1252{text::kWestern, text::kSingleByteLeadBytes};

std::string Write(const Rows& rows, const CodePage& cp) {
  return playlist::WritePlaylistFile(
      rows.size(),
      [&](size_t i) {
        return playlist::RowText{rows[i].first, rows[i].second};
      },
      cp.number, cp.lead);
}

Rows Read(std::string_view bytes, const CodePage& cp) {
  Rows rows;
  playlist::ReadPlaylistFile(
      bytes, cp.number, cp.lead,
      [&](std::string_view name, std::string_view path) { rows.emplace_back(name, path); });
  return rows;
}

std::string Utf8File(const Rows& rows) {
  std::string out(playlist::kUtf8Mark);
  for (const auto& [name, path] : rows) out += name + "|" + path + "\r\n";
  return out;
}

const std::string kLoneSurrogate = "\xED\xA0\x80";  // half a UTF-16 pair, as a name may hold

TEST(PlaylistFile, CodePageWhenEveryRowFitsElseUtf8WithMark) {
  const Rows gbkRows = {{U8(u"乗.wav"), U8(u"C:\\歌乗\\乗.wav")},
                        {U8(u"亅 - 晴天.mp3"), U8(u"D:\\亅\\亅 - 晴天.mp3")}};
  const std::string gbkBytes =
      "\x81\x5C.wav|C:\\\xB8\xE8\x81\x5C\\\x81\x5C.wav\r\n"
      "\x81\x7C - \xC7\xE7\xCC\xEC.mp3|D:\\\x81\x7C\\\x81\x7C - \xC7\xE7\xCC\xEC.mp3\r\n";
  const Rows hangul = {{U8(u"방탄소년단 - 봄날.mp3"), U8(u"C:\\K\\방탄소년단 - 봄날.mp3")}};
  const Rows bjork = {{U8(u"Björk - Jóga.flac"), U8(u"C:\\Björk\\Jóga.flac")}};
  const Rows emoji = {{U8(u"🎵.ogg"), U8(u"C:\\🎵.ogg")}};
  const Rows ascii = {{"a.mp3", "C:\\Music\\a.mp3"}, {"", ""}, {"n", "p|q"}};
  const struct {
    const char* what;
    CodePage cp;
    Rows rows;
    std::string bytes;  // empty: UTF-8 with the mark
  } cases[] = {
      {"936: GBK names, second bytes 0x5C and 0x7C", k936, gbkRows, gbkBytes},
      {"936: one Hangul row makes the whole file UTF-8",
       k936,
       {gbkRows[0], hangul[0], gbkRows[1]},
       ""},
      {"936: an o umlaut GBK lacks", k936, bjork, ""},
      {"936: an emoji", k936, emoji, ""},
      {"936: only the path is outside", k936, {{"a.mp3", U8(u"C:\\Björk\\a.mp3")}}, ""},
      {"936: only the name is outside", k936, {{U8(u"Björk.mp3"), "C:\\a.mp3"}}, ""},
      {"1252: accented Latin", k1252, bjork,
       "Bj\xF6rk - J\xF3ga.flac|C:\\Bj\xF6rk\\J\xF3ga.flac\r\n"},
      {"1252: Chinese", k1252, gbkRows, ""},
      {"932: katakana whose second byte is a backslash",
       k932,
       {{U8(u"ソ.wav"), U8(u"C:\\ソ\\ソ.wav")}},
       "\x83\x5C.wav|C:\\\x83\x5C\\\x83\x5C.wav\r\n"},
      {"932: Hangul", k932, hangul, ""},
      {"ASCII, an empty row and a second bar", k936, ascii,
       "a.mp3|C:\\Music\\a.mp3\r\n|\r\nn|p|q\r\n"},
      {"no rows", k936, {}, ""},
      {"936: rows of one folder",
       k936,
       {{U8(u"晴天.mp3"), U8(u"C:\\歌\\晴天.mp3")}, {"b", U8(u"C:\\歌\\b")}},
       "\xC7\xE7\xCC\xEC.mp3|C:\\\xB8\xE8\\\xC7\xE7\xCC\xEC.mp3\r\nb|C:\\\xB8\xE8\\b\r\n"},
      {"936: a later row's folder is outside",
       k936,
       {{"a", U8(u"C:\\歌\\a")}, {"b", U8(u"C:\\歌\\b")}, {"c", U8(u"C:\\Björk\\c")}},
       ""},
      {"936: a song name outside, its path ending in it",
       k936,
       {{"a", "C:\\a"}, {U8(u"봄날"), U8(u"C:\\봄날")}},
       ""},
      // Its 1252 bytes would begin with the mark and read back as UTF-8.
      {"1252: a name that begins with the mark's characters", k1252, {{U8(u"ï»¿x"), "C:\\x"}}, ""},
      {"1252: the same characters later in the file",
       k1252,
       {{"a", "b"}, {U8(u"ï»¿x"), "C:\\x"}},
       "a|b\r\n\xEF\xBB\xBFx|C:\\x\r\n"},
      {"a lone surrogate in a file name",
       k1252,
       {{"x" + kLoneSurrogate, "C:\\x" + kLoneSurrogate}},
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string written = Write(c.rows, c.cp);
    if (c.rows.empty()) {
      EXPECT_EQ(written, "");
    } else if (c.bytes.empty()) {
      EXPECT_EQ(written, Utf8File(c.rows));
    } else {
      EXPECT_EQ(written, c.bytes);
    }
    // Every row saved loads back as the same row, name and path.
    EXPECT_EQ(Read(written, c.cp), c.rows);
  }
}

TEST(PlaylistFile, ReadsTheMarkAsUtf8AndEverythingElseInTheCodePage) {
  const std::string mark(playlist::kUtf8Mark);
  const struct {
    const char* what;
    CodePage cp;
    std::string bytes;
    Rows rows;
  } cases[] = {
      {"GBK without the mark",
       k936,
       "\xC7\xE7\xCC\xEC|C:\\\x81\x5C\\a\r\n",
       {{U8(u"晴天"), U8(u"C:\\乗\\a")}}},
      {"the same bytes with the mark are not UTF-8",
       k936,
       mark + "\xC7\xE7|C:\\\x81\x5C\r\n",
       {{U8(u"\uFFFD\uFFFD"), U8(u"C:\\\uFFFD\\")}}},
      {"UTF-8 after the mark whatever the code page",
       k1252,
       mark + U8(u"봄날|C:\\봄날\r\n"),
       {{U8(u"봄날"), U8(u"C:\\봄날")}}},
      {"UTF-8 without the mark is read in the code page",
       k1252,
       "\xC3\xB6|p\r\n",
       {{U8(u"Ã¶"), "p"}}},
      {"the mark alone", k936, mark, {}},
      {"the mark and a blank line", k936, mark + "\r\n", {{"", ""}}},
      {"half a mark is code-page text", k1252, "\xEF\xBB|p\r\n", {{U8(u"ï»"), "p"}}},
      {"a zero byte ends the UTF-8 text",
       k936,
       mark + std::string("a|b\r\n\0c|d\r\n", 11),
       {{"a", "b"}}},
      {"a character cut at the end of the line",
       k936,
       mark + "a|\xE4\xB8\r\nb|c",
       {{"a", U8(u"\uFFFD")}, {"b", "c"}}},
      // A lead byte before the bar takes it as its second byte, as the program always read it.
      {"GBK lead byte before the bar", k936, "\x81|p\r\n", {{"", U8(u"亅p")}}},
      {"1252: a byte Windows maps to a C1 control", k1252, "\x81|p\r\n", {{U8(u"\u0081"), "p"}}},
      // Rows sharing a folder and paths ending in the song name, each converted once.
      {"rows of one folder",
       k936,
       "\xC7\xE7.mp3|C:\\\xB8\xE8\\\xC7\xE7.mp3\r\nb|C:\\\xB8\xE8\\\x81\x5C\r\n"
       "b|D:\\\xB8\xE8\\b\r\n",
       {{U8(u"晴.mp3"), U8(u"C:\\歌\\晴.mp3")}, {"b", U8(u"C:\\歌\\乗")}, {"b", U8(u"D:\\歌\\b")}}},
      {"a folder that is no GBK",
       k936,
       "a|C:\\\xFF\\a\r\nb|C:\\\xFF\\b\r\n",
       {{"a", U8(u"C:\\\uFFFD\\a")}, {"b", U8(u"C:\\\uFFFD\\b")}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Read(c.bytes, c.cp), c.rows);
  }
}

// A playlist the program wrote in 936 before it held Unicode loads as the same rows and
// is written back byte for byte.
TEST(PlaylistFile, PlaylistWrittenBeforeUnicodeReadsAndWritesBackUnchanged) {
  const char* source = std::getenv("LYRAFEN_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  std::ifstream in(std::string(source) + "/tests/playlist/data/gbk_playlist_936.pl",
                   std::ios::binary);
  ASSERT_TRUE(in);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const Rows rows = Read(bytes.str(), k936);
  ASSERT_EQ(rows.size(), 6u);
  const std::string folder = "C:\\users\\root\\Temp\\lyrafen-test-763495519\\";
  EXPECT_EQ(rows[0], (std::pair{U8(u"ＡＢＣ 亅.wav"), folder + U8(u"ＡＢＣ 亅.wav")}));
  EXPECT_EQ(rows[5], (std::pair{U8(u"さくら.wav"), folder + U8(u"华语乗\\亅子\\さくら.wav")}));
  EXPECT_EQ(Write(rows, k936), bytes.str());
}

// No field carries the separator, a line end or a zero byte into the file: each row reads
// back as one row, never cut short and never as another file's row.
TEST(PlaylistFile, FieldsThatWouldBreakTheFileAreWrittenWithQuestionMarks) {
  const std::string nul(1, '\0');
  const struct {
    const char* what;
    std::pair<std::string, std::string> given, read;
  } cases[] = {
      {"a bar in the song name", {"a|b.mp3", "C:\\m\\a|b.mp3"}, {"a?b.mp3", "C:\\m\\a|b.mp3"}},
      {"a row hidden behind a line end in the path",
       {"x", "C:\\x\r\nb.mp3|C:\\m\\b.mp3"},
       {"x", "C:\\x??b.mp3|C:\\m\\b.mp3"}},
      {"a line end in the song name", {"a\r\nb", "C:\\a"}, {"a??b", "C:\\a"}},
      {"lone CR and LF end nothing and stay", {"a\rb\nc", "C:\\a\r"}, {"a\rb\nc", "C:\\a\r"}},
      {"zero bytes", {"a" + nul, "C:\\" + nul + "a"}, {"a?", "C:\\?a"}},
      {"outside the code page too",
       {U8(u"봄|날\r\n"), U8(u"C:\\봄\r\n")},
       {U8(u"봄?날??"), U8(u"C:\\봄??")}},
  };
  for (const CodePage& cp : {k936, k932, k1252}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " in " + std::to_string(cp.number));
      const Rows rows = {c.given, {"next", "C:\\next.mp3"}};
      EXPECT_EQ(Read(Write(rows, cp), cp), (Rows{c.read, rows[1]}));
    }
  }
}

// A file that reads as fields the file cannot hold (a Shift JIS lead byte before a "|"
// whose pair 932 does not define decodes to a replacement character and the "|") gives them
// as they are written back, so what was read writes back as the same rows.
TEST(PlaylistFile, WhatIsReadWritesBackAsTheSameRows) {
  const std::string mark(playlist::kUtf8Mark);
  const struct {
    const char* what;
    CodePage cp;
    std::string bytes;
  } cases[] = {
      {"932: an undefined pair whose second byte is a bar", k932, "\x98\x7c\x7c"},
      {"932: the same pair in a longer name", k932, "ab\x98\x7c.mp3|C:\\a\r\nb|c\r\n"},
      {"UTF-8: lone line ends", k936, mark + "a\rb|c\nd\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Rows rows = Read(c.bytes, c.cp);
    ASSERT_FALSE(rows.empty());
    for (const auto& [name, path] : rows) {
      EXPECT_EQ(name.find('|'), std::string::npos) << name;
      EXPECT_EQ(name.find("\r\n"), std::string::npos) << name;
      EXPECT_EQ(path.find("\r\n"), std::string::npos) << path;
    }
    EXPECT_EQ(Read(Write(rows, c.cp), c.cp), rows);
  }
}

}  // namespace
