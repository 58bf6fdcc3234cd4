// The playlist file read into the real list and written back from it, byte for byte.
#include <windows.h>

#include <commctrl.h>

#include "forms/main_window_form.h"
#include "playlist/playlist_storage.h"
#include "state/now_playing.h"
#include "state/paths.h"
#include "tests/playlist/playlist_fixture.h"
#include "text/code_page.h"
#include "text/utf8.h"
#include "toolkit/message_loop.h"

namespace playlisttest {
namespace {

using testsupport::FileExists;
using testsupport::Gbk;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// One load-and-save case: `what` labels failures, `bytes` is written as the playlist file, `rows`
// are the expected list rows after loading (one-based Id, song name, path), and `saved` is the
// exact file content expected after saving those rows.
struct FileCase {
  const char* what;
  std::string bytes;
  std::vector<Row> rows;
  std::string saved;
};

// Each case writes the file, loads it, checks the rows, the selection and the counter, then saves
// and compares bytes; only the last line's missing CR LF and the blank or bar-less lines change on
// the way back.
TEST_F(PlaylistTest, FilesLoadIntoRowsAndSaveBack) {
  // The file holds GBK bytes (a 936 system); the rows hold the same text as UTF-8.
  const std::string bar = "\xB1\x7C", slash = "\xB1\x5C";  // GBK trail bytes "|" and "\"
  // Expected row text for bytes that are not UTF-8 comes from the same GBK conversion rather than
  // a written literal, so the check stays whatever that conversion yields for 0x80 and 0xFF.
  auto utf8 = [](const std::string& gbk) { return text::FromCodePage(gbk, text::kGbk); };
  const std::vector<FileCase> cases = {
      {"two lines",
       "a.mp3|C:\\Music\\a.mp3\r\nb.wma|C:\\Music\\b.wma\r\n",
       {{"1", "a.mp3", "C:\\Music\\a.mp3"}, {"2", "b.wma", "C:\\Music\\b.wma"}},
       "a.mp3|C:\\Music\\a.mp3\r\nb.wma|C:\\Music\\b.wma\r\n"},
      {"Chinese names, last line without CR LF",
       Gbk("月亮代表我的心.mp3|C:\\音乐\\月亮代表我的心.mp3\r\n夜曲.flac|D:\\周杰伦\\夜曲.flac"),
       {{"1", "月亮代表我的心.mp3", "C:\\音乐\\月亮代表我的心.mp3"},
        {"2", "夜曲.flac", "D:\\周杰伦\\夜曲.flac"}},
       Gbk("月亮代表我的心.mp3|C:\\音乐\\月亮代表我的心.mp3\r\n夜曲.flac|D:\\周杰伦\\夜曲."
           "flac\r\n")},
      {"blank line, line without bar, two bars",
       "a|x\r\n\r\nC:\\b.mp3\r\nn|p|q\r\n",
       {{"1", "a", "x"}, {"2", "", ""}, {"3", "", "C:\\b.mp3"}, {"4", "n", "p|q"}},
       "a|x\r\n|\r\n|C:\\b.mp3\r\nn|p|q\r\n"},
      {"GBK trail bytes 0x7C and 0x5C",
       bar + "|C:\\" + slash + "\\" + bar + ".mp3\r\n",
       {{"1", utf8(bar), "C:\\" + utf8(slash) + "\\" + utf8(bar) + ".mp3"}},
       bar + "|C:\\" + slash + "\\" + bar + ".mp3\r\n"},
      {"zero byte ends the text",
       std::string("a|x\r\nb|y\0c|z\r\n", 14),
       {{"1", "a", "x"}, {"2", "b", "y"}},
       "a|x\r\nb|y\r\n"},
      {"lone CR and LF", "a\r|x\ny\r\n", {{"1", "a\r", "x\ny"}}, "a\r|x\ny\r\n"},
      {"the euro sign, and a byte that is no GBK character",
       "a\x80|C:\\\xFF.mp3\r\n",
       {{"1", utf8("a\x80"), utf8("C:\\\xFF.mp3")}},
       "a\x80|C:\\\xFF.mp3\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing first makes each case start from an empty list, whatever the previous case loaded.
    PlaylistRows().deleteAllRows();
    ASSERT_TRUE(WriteFileBytes(PlaylistFile, c.bytes));
    LoadPlaylist();
    EXPECT_EQ(AllRows(), c.rows);
    // A load that yields rows selects the first one.
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_EQ(CounterLabel(), "0/0");  // loading leaves the counter alone
    SavePlaylist();
    EXPECT_EQ(ReadFileBytes(PlaylistFile), c.saved);
    // A successful save leaves no file named with ".new" beside the playlist.
    EXPECT_FALSE(FileExists(PlaylistFile + ".new"));
  }
}

// A playlist the player wrote in 936 before it held Unicode, and one it writes as UTF-8
// for names GBK lacks: each loads as its rows and is written back byte for byte.
TEST_F(PlaylistTest, EitherFormLoadsAsItsRowsAndIsWrittenBackUnchanged) {
  auto u8 = [](std::u16string_view s) { return text::Utf8(s); };
  // The stored data file's paths begin with this folder; its first and last expected rows are
  // built on it.
  const std::string folder = "C:\\users\\root\\Temp\\lyrafen-test-763495519\\";
  // EF BB BF is the UTF-8 byte order mark; the rows after it are UTF-8, including Korean text
  // outside GBK.
  const std::string marked = "\xEF\xBB\xBF" +
                             u8(u"방탄소년단 - 봄날.mp3|D:\\음악\\방탄소년단 - 봄날.mp3\r\n") +
                             u8(u"晴天.mp3|D:\\乗\\晴天.mp3\r\n");
  const struct {
    const char* what;
    std::string bytes;
    Row first, last;
  } cases[] = {
      {"written in 936 before",
       ReadFileBytes(testsupport::SourceDir() + "\\tests\\playlist\\data\\gbk_playlist_936.pl"),
       {"1", u8(u"ＡＢＣ 亅.wav"), folder + u8(u"ＡＢＣ 亅.wav")},
       {"6", u8(u"さくら.wav"), folder + u8(u"华语乗\\亅子\\さくら.wav")}},
      {"UTF-8 after the mark",
       marked,
       {"1", u8(u"방탄소년단 - 봄날.mp3"), u8(u"D:\\음악\\방탄소년단 - 봄날.mp3")},
       {"2", u8(u"晴天.mp3"), u8(u"D:\\乗\\晴天.mp3")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty byte string here would mean the data file was not read, so the case stops before
    // writing or loading.
    ASSERT_FALSE(c.bytes.empty());
    PlaylistRows().deleteAllRows();
    ASSERT_TRUE(WriteFileBytes(PlaylistFile, c.bytes));
    LoadPlaylist();
    const std::vector<Row> rows = AllRows();
    // front() and back() need a non-empty vector, so an empty load stops the case here.
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), c.first);
    EXPECT_EQ(rows.back(), c.last);
    SavePlaylist();
    // The saved bytes match the input, so the save keeps the form the file was loaded in: 936
    // stays 936, and a marked file keeps its mark.
    EXPECT_EQ(ReadFileBytes(PlaylistFile), c.bytes);
  }
}

// With no file there are no rows and no selection, and saving an empty list creates no file.
TEST_F(PlaylistTest, NoFileOrEmptyFileGivesNoRowsAndAnEmptyListSavesNothing) {
  LoadPlaylist();
  EXPECT_EQ(EntryCount(), 0);
  EXPECT_EQ(SelectedRow(), -1);
  SavePlaylist();
  EXPECT_FALSE(FileExists(PlaylistFile));

  // An empty file and one whose first byte is zero both load no rows; the zero ends the text
  // before any line.
  for (const std::string& bytes : {std::string(), std::string("\0a|b\r\n", 6)}) {
    ASSERT_TRUE(WriteFileBytes(PlaylistFile, bytes));
    LoadPlaylist();
    EXPECT_EQ(EntryCount(), 0);
    EXPECT_EQ(SelectedRow(), -1);
    SavePlaylist();
    EXPECT_EQ(ReadFileBytes(PlaylistFile), bytes);  // left as it was
  }
}

TEST_F(PlaylistTest, SavingReplacesTheWholeFile) {
  // A longer old file must not leave its tail behind.
  ASSERT_TRUE(WriteFileBytes(PlaylistFile, std::string(10000, 'x')));
  AppendNumberedRows(2);
  SavePlaylist();
  EXPECT_EQ(ReadFileBytes(PlaylistFile), "1.mp3|C:\\Music\\1.mp3\r\n2.mp3|C:\\Music\\2.mp3\r\n");
  // When the file cannot be replaced (here a folder stands in its place), nothing is
  // left beside it.
  ASSERT_TRUE(DeleteFileW(text::Wide(PlaylistFile).c_str()));
  // A folder now occupies the playlist path, so the save cannot replace it.
  ASSERT_TRUE(CreateDirectoryW(text::Wide(PlaylistFile).c_str(), nullptr));
  SavePlaylist();
  EXPECT_FALSE(FileExists(PlaylistFile + ".new"));
  // The folder is still in place after the failed save.
  EXPECT_NE(GetFileAttributesW(text::Wide(PlaylistFile).c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
  RemoveDirectoryW(text::Wide(PlaylistFile).c_str());
}

TEST_F(PlaylistTest, HostileFilesLoadWithoutHarm) {
  // 50 << 20 is 52,428,800 bytes.
  std::string junk(50u << 20, '\0');
  uint32_t x = 7;
  for (char& c : junk) {
    // A linear congruential step with fixed seed 7 gives the same junk on every run; unsigned
    // arithmetic wraps modulo 2^32.
    x = x * 1103515245u + 12345u;
    c = static_cast<char>((x >> 16) | 1);  // binary, but no zero byte to end it early
  }
  std::string longLines;
  // Each line is 100000 + 1 + 100000 + 2 = 200003 bytes, 6,000,090 in all.
  for (int i = 0; i < 30; ++i)
    longLines += std::string(100000, 'n') + "|" + std::string(100000, 'p') + "\r\n";
  const std::vector<std::pair<const char*, std::string>> files = {
      {"50 MB of binary junk", junk},
      {"no line break at all", std::string(5u << 20, 'a')},
      {"100 000-byte lines", longLines},
      {"only lone CR and LF", std::string(1000, '\r') + std::string(1000, '\n')},
  };
  for (const auto& [what, bytes] : files) {
    SCOPED_TRACE(what);
    PlaylistRows().deleteAllRows();
    ASSERT_TRUE(WriteFileBytes(PlaylistFile, bytes));
    LoadPlaylist();
    EXPECT_GE(EntryCount(), 1);
    EXPECT_EQ(SelectedRow(), 0);
    tk::ProcessPendingMessages();  // paints the rows
  }
  PlaylistRows().deleteAllRows();
  ASSERT_TRUE(WriteFileBytes(PlaylistFile, longLines));
  LoadPlaylist();
  // Exactly 30 rows, and the last keeps its full 100000-byte name and path, which must save back
  // unchanged.
  ASSERT_EQ(EntryCount(), 30);
  EXPECT_EQ(ReadEntry(29).SongName.size(), 100000u);
  EXPECT_EQ(ReadEntry(29).Path.size(), 100000u);
  SavePlaylist();
  EXPECT_EQ(ReadFileBytes(PlaylistFile), longLines);
}

TEST_F(PlaylistTest, SelectionWrites) {
  AppendNumberedRows(3);
  SetSelectedRow(1);
  EXPECT_EQ(SelectedRow(), 1);
  SetSelectedRow(2);
  EXPECT_EQ(SelectedRow(), 2);  // single selection: row 1 let go
  // With 3 rows the valid indices are 0 to 2, so 3 is ignored.
  SetSelectedRow(3);            // no such row: nothing changes
  EXPECT_EQ(SelectedRow(), 2);
  SetSelectedRow(-1);
  EXPECT_EQ(SelectedRow(), -1);
  SetSelectedRow(0);
  // Any negative index clears the selection, as -7 does here like -1.
  SetSelectedRow(-7);
  EXPECT_EQ(SelectedRow(), -1);
}

TEST_F(PlaylistTest, CounterLabelPressRevealsTheCurrentTrack) {
  AppendNumberedRows(60);
  HWND label = MainWindow.trackNumberLabel.handle();
  SetSelectedRow(2);
  // With no current track, pressing the label clears the selection.
  NowPlaying.row = -1;
  // MAKELPARAM(2, 2) is a client point just inside the label.
  SendMessageA(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  EXPECT_EQ(SelectedRow(), -1);

  NowPlaying.row = 49;  // track number 50
  SendMessageA(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  EXPECT_EQ(SelectedRow(), 49);
  HWND list = PlaylistRows().handle();
  int top = static_cast<int>(SendMessageA(list, LVM_GETTOPINDEX, 0, 0));
  int perPage = static_cast<int>(SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0));
  // Row 49 is visible when it lies between the top index and the top index plus the rows per page.
  EXPECT_TRUE(49 >= top && 49 < top + perPage) << top << " " << perPage;
  EXPECT_EQ(CounterLabel(), "0/0");  // nothing else changes
  EXPECT_EQ(NowPlaying.row + 1, 50);
}

}  // namespace
}  // namespace playlisttest
