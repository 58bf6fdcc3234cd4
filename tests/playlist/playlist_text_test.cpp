// The playlist file's text, the folder scan's name pattern and the path helpers, on bytes.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "playlist/audio_name_pattern.h"
#include "playlist/path_text.h"
#include "playlist/playlist_file.h"
#include "text/lead_bytes.h"

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

Rows Parse(std::string_view bytes) {
  Rows rows;
  playlist::ParsePlaylistText(
      bytes, [&](std::string_view name, std::string_view path) { rows.emplace_back(name, path); });
  return rows;
}

std::string Format(const Rows& rows) {
  std::string out;
  for (const auto& [name, path] : rows) playlist::AppendPlaylistLine(out, name, path);
  return out;
}

// GBK characters whose second byte is "|" (0x7C) and "\" (0x5C).
const std::string kTrailBar = "\x81\x7C";
const std::string kTrailSlash = "\x81\x5C";

struct ParseCase {
  const char* what;
  std::string bytes;
  Rows rows;
  std::string saved;  // the bytes written back from those rows
};

TEST(PlaylistText, LinesBecomeRowsAndWriteBack) {
  const std::vector<ParseCase> cases = {
      {"empty", "", {}, ""},
      {"two lines",
       "a.mp3|C:\\Music\\a.mp3\r\nb.wma|C:\\Music\\b.wma\r\n",
       {{"a.mp3", "C:\\Music\\a.mp3"}, {"b.wma", "C:\\Music\\b.wma"}},
       "a.mp3|C:\\Music\\a.mp3\r\nb.wma|C:\\Music\\b.wma\r\n"},
      {"last line without CR LF", "a|x\r\nb|y", {{"a", "x"}, {"b", "y"}}, "a|x\r\nb|y\r\n"},
      {"blank line between",
       "a|x\r\n\r\nb|y\r\n",
       {{"a", "x"}, {"", ""}, {"b", "y"}},
       "a|x\r\n|\r\nb|y\r\n"},
      {"leading CR LF", "\r\na|x\r\n", {{"", ""}, {"a", "x"}}, "|\r\na|x\r\n"},
      {"line without bar", "C:\\a.mp3\r\n", {{"", "C:\\a.mp3"}}, "|C:\\a.mp3\r\n"},
      {"two bars", "n|p|q\r\n", {{"n", "p|q"}}, "n|p|q\r\n"},
      {"bar last", "n|\r\n", {{"n", ""}}, "n|\r\n"},
      {"bar first", "|p\r\n", {{"", "p"}}, "|p\r\n"},
      {"zero byte ends the text",
       std::string("a|x\r\nb|\0y\r\nc|z\r\n", 16),
       {{"a", "x"}, {"b", ""}},
       "a|x\r\nb|\r\n"},
      {"zero byte first", std::string("\0a|x\r\n", 6), {}, ""},
      {"lone CR and LF stay in the line",
       "a\r|x\ny\r\n\n",
       {{"a\r", "x\ny"}, {"", "\n"}},
       "a\r|x\ny\r\n|\n\r\n"},
      {"CR before CR LF", "a|x\r\r\n", {{"a", "x\r"}}, "a|x\r\r\n"},
      {"GBK trail byte 0x7C is not a separator",
       kTrailBar + "|C:\\" + kTrailBar + "\r\n",
       {{kTrailBar, "C:\\" + kTrailBar}},
       kTrailBar + "|C:\\" + kTrailBar + "\r\n"},
      {"GBK trail byte 0x7C in a line without bar",
       "C:\\" + kTrailBar + ".mp3\r\n",
       {{"", "C:\\" + kTrailBar + ".mp3"}},
       "|C:\\" + kTrailBar + ".mp3\r\n"},
      {"GBK trail byte 0x5C",
       kTrailSlash + "|D:\\" + kTrailSlash + "\\x.mp3\r\n",
       {{kTrailSlash, "D:\\" + kTrailSlash + "\\x.mp3"}},
       kTrailSlash + "|D:\\" + kTrailSlash + "\\x.mp3\r\n"},
      // A CR is never the second byte of a character: a path cut in the middle of one
      // still ends its line.
      {"lead byte before CR LF",
       "a|\x81\r\nb|y\r\n",
       {{"a", "\x81"}, {"b", "y"}},
       "a|\x81\r\nb|y\r\n"},
      {"lead byte at the very end", "a|\x81", {{"a", "\x81"}}, "a|\x81\r\n"},
      // A name cut in the middle of a character would hide the "|" after it: it is
      // written with "?" for the incomplete character.
      {"lead byte before the bar", "\x81|p\r\n", {{"", "\x81|p"}}, "|\x81|p\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rows rows = Parse(c.bytes);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(Format(rows), c.saved);
    // What was written reads back as the same rows.
    EXPECT_EQ(Parse(c.saved), rows);
  }
}

// Makes `lead` the system's code page for the length of one test.
class SystemCodePage {
 public:
  explicit SystemCodePage(const text::LeadBytes& lead) : old_(text::AnsiLeadBytes()) {
    text::SetAnsiLeadBytes(lead);
  }
  ~SystemCodePage() { text::SetAnsiLeadBytes(old_); }
  SystemCodePage(const SystemCodePage&) = delete;
  SystemCodePage& operator=(const SystemCodePage&) = delete;

 private:
  text::LeadBytes old_;
};

// "é" is 0xE9 in 1252 and a lead byte in GBK and Shift JIS; "ｱ" (0xB1) is one byte in
// Shift JIS and a lead byte in GBK.
TEST(PlaylistText, RowsReadBackInTheSystemsCodePage) {
  const struct {
    const char* what;
    text::LeadBytes lead;
    Rows rows;
    std::string saved;
    Rows loaded;
  } cases[] = {
      {"1252: accented letters before the bar and at the end of the line",
       text::kSingleByteLeadBytes,
       {{"Beyonc\xe9", "C:\\Beyonc\xe9"}, {"b.mp3", "C:\\Beyonc\xe9\\b.mp3"}},
       "Beyonc\xe9|C:\\Beyonc\xe9\r\nb.mp3|C:\\Beyonc\xe9\\b.mp3\r\n",
       {{"Beyonc\xe9", "C:\\Beyonc\xe9"}, {"b.mp3", "C:\\Beyonc\xe9\\b.mp3"}}},
      {"932: half-width katakana before the bar and at the end of the line",
       text::kShiftJisLeadBytes,
       {{"\xb1", "C:\\\xb1"}, {"c", "d"}},
       "\xb1|C:\\\xb1\r\nc|d\r\n",
       {{"\xb1", "C:\\\xb1"}, {"c", "d"}}},
      {"932: a cut character before the bar",
       text::kShiftJisLeadBytes,
       {{"ab\x83", "C:\\ab\x83"}, {"c", "d"}},
       "ab?|C:\\ab\x83\r\nc|d\r\n",
       {{"ab?", "C:\\ab\x83"}, {"c", "d"}}},
      {"936: a cut character before the bar",
       text::kGbkLeadBytes,
       {{"ab\xd6", "C:\\ab\xd6"}, {"c", "d"}},
       "ab?|C:\\ab\xd6\r\nc|d\r\n",
       {{"ab?", "C:\\ab\xd6"}, {"c", "d"}}},
      {"936: whole characters whose second byte is a separator",
       text::kGbkLeadBytes,
       {{"\x81\x7c", "C:\\\x81\x5c\\\x81\x7c"}},
       "\x81\x7c|C:\\\x81\x5c\\\x81\x7c\r\n",
       {{"\x81\x7c", "C:\\\x81\x5c\\\x81\x7c"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SystemCodePage cp(c.lead);
    EXPECT_EQ(Format(c.rows), c.saved);
    EXPECT_EQ(Parse(c.saved), c.loaded);
  }
}

TEST(PlaylistText, LargeInputsFinish) {
  // 16 MB without a single CR LF, long lines, and a binary mix: each finishes, linear time.
  std::string noBreaks(16u << 20, 'a');
  EXPECT_EQ(Parse(noBreaks).size(), 1u);
  std::string longLines;
  for (int i = 0; i < 20; ++i) longLines += std::string(100000, '\xB0') + "|" + "\r\n";
  Rows rows = Parse(longLines);
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(rows[0].first.size(), 100000u);
  std::string junk;
  uint32_t x = 12345;
  for (int i = 0; i < (4 << 20); ++i) {
    x = x * 1103515245u + 12345u;
    junk.push_back(static_cast<char>((x >> 16) | 1));  // no zero bytes
  }
  size_t total = 0;
  for (const auto& [n, p] : Parse(junk)) total += n.size() + p.size();
  EXPECT_LE(total, junk.size());
}

TEST(AudioNamePattern, TextIsBuiltFromTheExtensionList) {
  std::string p = playlist::AudioNamePattern();
  EXPECT_EQ(p.substr(0, 26), ".*\\.mp3|.*\\.mp2|.*\\.mp1|.*");
  EXPECT_NE(p.find("|.*\\.mp\\+|.*\\.mpp|"), std::string::npos);
  EXPECT_EQ(p.substr(p.size() - 14), ".*\\.wma|.*\\.wv");
  // 40 alternatives.
  EXPECT_EQ(std::count(p.begin(), p.end(), '|'), 39);
}

TEST(AudioNamePattern, MatchesExactlyWhatTheRegexMatches) {
  const std::regex re(playlist::AudioNamePattern(), std::regex::ECMAScript | std::regex::icase);
  const std::vector<std::pair<std::string, bool>> names = {
      {"x.MP3", true},
      {"y.txt", false},
      {"z.mp+", true},
      {"w.flac", true},
      {"song.mp3.txt", false},
      {".mp3", true},
      {"mp3", false},
      {"a.mp", false},
      {"a.Mp+", true},
      {"a.mpp", true},
      {"a.mp+3", false},
      {"a.fla", true},
      {"a.FLA C", false},
      {"a..ogg", true},
      {"a.wv", true},
      {"a.wv ", false},
      {"\xB8\xE8.mp3", true},
      {"\x81\x7C.wma", true},
      {"a\n.mp3", false},
      {"a\r.mp3", false},
      {"a.m4b", true},
      {"a.xm", true},
      {"a.it", true},
      {"a.i t", false},
      {"a.umx", true},
      {"a.MAC", true},
      {"a.cda", true},
      {"a.oga", true},
      {"", false},
      {".", false},
      {"..", false},
      {"a.aiff", true},
      {"a.aif", true},
      {"a.aifff", false},
      {"a.AIFC", true},
      {"a.opus", true},
      {"a.opu", false},
      {"a.mod", true},
      {"a.s3m", true},
      {"a.MDZ", true},
      {"a.s3z", true},
      {"a.xmz", true},
      {"a.itz", true},
      {"song.mod.gz", true},
      {"a.tgz", false},
  };
  for (const auto& [name, expected] : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(std::regex_match(name, re), expected);
    EXPECT_EQ(playlist::MatchesAudioNamePattern(name), expected);
  }
}

// The scan's rule on a listing entry. Under Wine every file reports the archive attribute,
// so the files-without-it case can only be put to the rule here.
TEST(AudioNamePattern, ScannedTracksAreFilesWithAMatchingNameWhateverTheirAttributes) {
  // FILE_ATTRIBUTE_ values: read-only 0x1, hidden 0x2, system 0x4, folder 0x10, archive
  // 0x20, normal 0x80, not indexed 0x2000.
  const struct {
    uint32_t attributes;
    const char* name;
    bool track;
  } cases[] = {
      {0x20, "a.mp3", true},          {0x80, "a.mp3", true},   {0x00, "a.mp3", true},
      {0x01, "a.mp3", true},          {0x02, "a.mp3", true},   {0x04, "a.mp3", true},
      {0x02 | 0x04, "a.mp3", true},   {0x2000, "a.ogg", true}, {0x20, "a.txt", false},
      {0x80, "a.txt", false},         {0x10, "a.mp3", false},  {0x10 | 0x20, "b.flac", false},
      {0x10 | 0x80, "b.flac", false}, {0x10, ".", false},      {0x10, "..", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(playlist::IsScannedTrack(c.attributes, c.name), c.track)
        << std::hex << c.attributes << " " << c.name;
  }
}

// Which folders a scan goes into. Links are passed over (they may lead back up the tree),
// other reparse points are folders with files of their own: a cloud drive's placeholders,
// a deduplicated volume's folders. Windows gives the tag with the listing; Wine lists a
// Unix symbolic link as a reparse point with no tag at all.
TEST(AudioNamePattern, ScannedFoldersAreAllButLinks) {
  // Attributes: folder 0x10, hidden 0x2, reparse point 0x400, archive 0x20.
  const struct {
    uint32_t attributes;
    uint32_t tag;
    const char* name;
    bool scanned;
  } cases[] = {
      {0x10, 0, "Music", true},
      {0x10 | 0x02, 0, "hidden", true},
      {0x10 | 0x400, 0xA0000003, "junction or mount point", false},
      {0x10 | 0x400, 0xA000000C, "symbolic link", false},
      {0x10 | 0x400, 0xA000001D, "WSL symbolic link", false},
      {0x10 | 0x400, 0, "link as Wine lists it", false},
      {0x10 | 0x400, 0x9000001A, "OneDrive placeholder", true},
      {0x10 | 0x400, 0x9000601A, "cloud files placeholder", true},
      {0x10 | 0x400, 0x80000013, "deduplicated", true},
      {0x10 | 0x400, 0x80000017, "WOF compressed", true},
      {0x10, 0, ".", false},
      {0x10, 0, "..", false},
      {0x20, 0, "a.mp3", false},
      {0x20 | 0x400, 0xA000000C, "file link", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(playlist::IsScannedFolder(c.attributes, c.tag, c.name), c.scanned)
        << std::hex << c.attributes << " " << c.tag << " " << c.name;
  }
}

TEST(PathText, FileNamePart) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"C:\\Music\\a.mp3", "a.mp3"},
      {"a.mp3", "a.mp3"},
      {"http://host/stream", "http://host/stream"},
      {"C:\\Music\\", ""},
      {"", ""},
      // Paths are UTF-8, where no byte of "乗" (0x81 0x5C in GBK) or any other character
      // beyond ASCII is a backslash.
      {"C:\\乗.mp3", "乗.mp3"},
      {"C:\\d\\乗", "乗"},
      {"C:\\ソ\\ソ.mp3", "ソ.mp3"},
      {"C:\\방탄\\\xF0\x9F\x98\x80.mp3", "\xF0\x9F\x98\x80.mp3"},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(playlist::FileNamePart(path), name) << path;
}

TEST(PathText, DialogSelection) {
  using V = std::vector<std::string>;
  auto split = [](const char* bytes, size_t n) {
    return playlist::SplitDialogSelection(std::string_view(bytes, n));
  };
  EXPECT_EQ(split("\0\0\0\0", 4), V{});
  EXPECT_EQ(split("C:\\Music\\a.mp3\0\0junk", 20), V{"C:\\Music\\a.mp3"});
  EXPECT_EQ(split("C:\\Music\0a.mp3\0b.mp3\0\0", 23), (V{"C:\\Music\\a.mp3", "C:\\Music\\b.mp3"}));
  EXPECT_EQ(split("D:\\\0a.mp3\0b.mp3\0\0", 18), (V{"D:\\a.mp3", "D:\\b.mp3"}));
  // A name with ";" stays one path.
  EXPECT_EQ(split("C:\\M\0a;b.mp3\0c.mp3\0\0", 20), (V{"C:\\M\\a;b.mp3", "C:\\M\\c.mp3"}));
  // A folder ending in a character beyond ASCII gets its "\".
  std::string buf = "C:\\乗" + std::string("\0x.mp3\0y.mp3\0\0", 14);
  EXPECT_EQ(playlist::SplitDialogSelection(buf), (V{"C:\\乗\\x.mp3", "C:\\乗\\y.mp3"}));
  // A buffer cut short without the final zeros.
  EXPECT_EQ(split("C:\\M\0a.mp3\0b", 12), (V{"C:\\M\\a.mp3", "C:\\M\\b"}));
}

TEST(PathText, DroppedPaths) {
  using V = std::vector<std::string>;
  EXPECT_EQ(playlist::SplitDroppedPaths(""), V{});
  EXPECT_EQ(playlist::SplitDroppedPaths("C:\\a.mp3"), V{"C:\\a.mp3"});
  EXPECT_EQ(playlist::SplitDroppedPaths("C:\\a\r\nC:\\b.txt\r\n"), (V{"C:\\a", "C:\\b.txt"}));
  EXPECT_EQ(playlist::SplitDroppedPaths("C:\\亅\r\n"), V{"C:\\亅"});
}

}  // namespace
