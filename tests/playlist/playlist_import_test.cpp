// Playlists of other programs: M3U, M3U8 and PLS as they are found in the wild.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "playlist/playlist_import.h"

namespace {

using playlist::ImportKind;
using Entries = std::vector<std::string>;

// Only the last extension counts, in any letter case. "list.m3u.bak", a folder named m3u and a
// bare "m3u" with no dot all give None.
TEST(PlaylistImport, KindFromTheExtension) {
  const struct {
    const char* path;
    ImportKind kind;
  } cases[] = {
      {"C:\\a\\list.m3u", ImportKind::M3u},
      {"C:\\a\\LIST.M3U8", ImportKind::M3u8},
      {"radio.Pls", ImportKind::Pls},
      {"C:\\a\\song.mp3", ImportKind::None},
      {"C:\\m3u\\song", ImportKind::None},
      {"list.m3u.bak", ImportKind::None},
      {"m3u", ImportKind::None},
      {"", ImportKind::None},
  };
  for (const auto& c : cases) EXPECT_EQ(playlist::ImportKindOf(c.path), c.kind) << c.path;
}

TEST(PlaylistImport, EntriesOfEachKind) {
  const struct {
    const char* what;
    ImportKind kind;
    std::string bytes;
    bool utf8;
    Entries entries;
  } cases[] = {
      {"extended M3U, CR LF",
       ImportKind::M3u,
       "#EXTM3U\r\n#EXTINF:123,Artist - Title\r\nC:\\Music\\a.mp3\r\n\r\nsub\\b.flac\r\n",
       false,
       {"C:\\Music\\a.mp3", "sub\\b.flac"}},
      {"plain M3U, LF, no final line end",
       ImportKind::M3u,
       "a.mp3\nb.mp3",
       false,
       {"a.mp3", "b.mp3"}},
      {"lone CRs end lines too", ImportKind::M3u, "a.mp3\rb.mp3\r", false, {"a.mp3", "b.mp3"}},
      {"blanks around entries and comments",
       ImportKind::M3u,
       "  # note\n\t a.mp3 \n   \n",
       false,
       {"a.mp3"}},
      {"URLs are left out, drives are not",
       ImportKind::M3u,
       "http://radio.example/stream\nhttps://x/y.mp3\nmms://a/b\nrtsp+tcp://c\nC://odd.mp3\n"
       "file.mp3\n",
       false,
       {"C://odd.mp3", "file.mp3"}},
      {"an M3U with a UTF-8 BOM is UTF-8",
       ImportKind::M3u,
       "\xEF\xBB\xBF#EXTM3U\r\n\xE6\xAD\x8C.mp3",
       true,
       {"\xE6\xAD\x8C.mp3"}},
      {"M3U8 is UTF-8 with or without BOM",
       ImportKind::M3u8,
       "\xE6\xAD\x8C.mp3\n",
       true,
       {"\xE6\xAD\x8C.mp3"}},
      {"M3U8 BOM is dropped",
       ImportKind::M3u8,
       "\xEF\xBB\xBF"
       "a.mp3\n",
       true,
       {"a.mp3"}},
      {"GBK bytes pass untouched",
       ImportKind::M3u,
       "D:\\\xB8\xE8\\\x81\x5C.mp3\r\n",
       false,
       {"D:\\\xB8\xE8\\\x81\x5C.mp3"}},
      {"PLS in number order, other keys ignored",
       ImportKind::Pls,
       "[playlist]\r\nNumberOfEntries=3\r\nFile2=b.mp3\r\nTitle2=B\r\nFile1=a.mp3\r\n"
       "Length1=-1\r\nFile10=j.mp3\r\nVersion=2\r\n",
       false,
       {"a.mp3", "b.mp3", "j.mp3"}},
      {"PLS: URLs, empty values, a number twice, key case",
       ImportKind::Pls,
       "[playlist]\nfile1=http://r.example/s\nFILE2=two.mp3\nFile3=\nFile2=again.mp3\nFile=x\n"
       "Filex=y\nFile4 = z\n",
       false,
       {"two.mp3"}},
      {"PLS with BOM, LF",
       ImportKind::Pls,
       "\xEF\xBB\xBF[playlist]\nFile1=a.mp3\n",
       true,
       {"a.mp3"}},
      {"empty", ImportKind::M3u, "", false, {}},
      {"only a BOM", ImportKind::Pls, "\xEF\xBB\xBF", true, {}},
      {"not a playlist kind", ImportKind::None, "a.mp3\n", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The entry bytes come back as found, GBK included, and `utf8` tells the caller how to decode
    // them.
    const playlist::ImportedEntries got = playlist::ReadImportedPlaylist(c.bytes, c.kind);
    EXPECT_EQ(got.utf8, c.utf8);
    EXPECT_EQ(got.entries, c.entries);
  }
}

// Relative entries are joined to the folder with a backslash, and forward slashes become
// backslashes. "..\" is kept as it is. Drive and UNC paths stay as they are. A root-relative
// "\Music\a.mp3" takes the folder's drive: in "E:\Lists" it becomes "E:\Music\a.mp3". In a UNC
// folder it stays unchanged. "C:\" gets no doubled separator.
TEST(PlaylistImport, EntriesResolveAgainstThePlaylistsFolder) {
  const struct {
    const char* entry;
    const char* folder;
    const char* path;
  } cases[] = {
      {"a.mp3", "C:\\Lists", "C:\\Lists\\a.mp3"},
      {"sub/b.mp3", "C:\\Lists", "C:\\Lists\\sub\\b.mp3"},
      {"..\\up.mp3", "C:\\Lists", "C:\\Lists\\..\\up.mp3"},
      {"a.mp3", "C:\\", "C:\\a.mp3"},
      {"D:\\Music\\a.mp3", "C:\\Lists", "D:\\Music\\a.mp3"},
      {"d:/Music/a.mp3", "C:\\Lists", "d:\\Music\\a.mp3"},
      {"\\\\server\\share\\a.mp3", "C:\\Lists", "\\\\server\\share\\a.mp3"},
      {"//server/share/a.mp3", "C:\\Lists", "\\\\server\\share\\a.mp3"},
      {"\\Music\\a.mp3", "E:\\Lists", "E:\\Music\\a.mp3"},
      {"/Music/a.mp3", "E:\\Lists", "E:\\Music\\a.mp3"},
      {"\\Music\\a.mp3", "\\\\server\\share", "\\Music\\a.mp3"},
      // A folder ending in a character beyond ASCII gets its separator.
      {"a.mp3", "C:\\乗", "C:\\乗\\a.mp3"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(playlist::ResolveEntryPath(c.entry, c.folder), c.path)
        << c.entry << " in " << c.folder;
}

// Each row becomes "#EXTINF:-1,<name>" and then its path, each ending in CR LF. A CR or LF in the
// name becomes a space, so "two\r\nlines" becomes "two  lines" and the next line is still the
// path.
TEST(PlaylistImport, TheSavedM3u8ReadsBackAsTheSamePaths) {
  const struct {
    const char* name;
    const char* path;
  } rows[] = {
      {"a.mp3", "C:\\Music\\a.mp3"},
      {"\xE6\xAD\x8C", "D:\\\xE6\xAD\x8C\\\xE6\xAD\x8C.flac"},
      // A name with a line break stays on its line.
      {"two\r\nlines", "E:\\odd.wav"},
      // A path a program could take for a comment or URL is still written as it is.
      {"x", "http://radio.example/s"},
  };
  std::string text = playlist::kM3u8Header;
  for (const auto& r : rows) playlist::AppendM3u8Entry(text, r.name, r.path);
  // rfind with position 0 only matches at the start, so this checks that the header comes first
  // and is followed by the first entry.
  EXPECT_EQ(text.rfind("#EXTM3U\r\n#EXTINF:-1,a.mp3\r\nC:\\Music\\a.mp3\r\n", 0), 0u);
  EXPECT_NE(text.find("#EXTINF:-1,two  lines\r\nE:\\odd.wav\r\n"), std::string::npos);
  // Four rows were written but three paths come back: the reader drops the URL that the writer
  // kept.
  const playlist::ImportedEntries back = playlist::ReadImportedPlaylist(text, ImportKind::M3u8);
  EXPECT_TRUE(back.utf8);
  EXPECT_EQ(back.entries,
            (Entries{"C:\\Music\\a.mp3", "D:\\\xE6\xAD\x8C\\\xE6\xAD\x8C.flac", "E:\\odd.wav"}));
}

}  // namespace
