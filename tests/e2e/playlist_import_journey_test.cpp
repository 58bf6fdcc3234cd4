// A user opens playlists made by other programs (M3U, M3U8, PLS) by dropping them, from
// the command line and from a later start, and saves the list as M3U8 for them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/e2e_helpers.h"
#include "tests/support/wav_fixture.h"
#include "text/utf8.h"

namespace {

using namespace e2e;
using testsupport::TempDir;
using testsupport::WaitUntil;
using testsupport::WindowText;

// A folder with songs, one in a subfolder, one with a Chinese name, and the playlists.
struct Library {
  TempDir dir;
  std::string sub;
  Library() : sub(dir.file("sub")) {
    CreateDirectoryW(text::Wide(sub).c_str(), nullptr);
    for (const std::string& path :
         {dir.file("a.wav"), dir.file("b.wav"), sub + "\\c.wav", dir.file("歌.wav")})
      testsupport::WriteToneWav(path, 5.0, 440.0);
  }
  std::string write(const std::string& name, const std::string& bytes) const {
    testsupport::WriteFileBytes(dir.file(name), bytes);
    return dir.file(name);
  }
};

// Song name and path of each row.
std::vector<std::vector<std::string>> NamesAndPaths(PlayerProcess& p) {
  std::vector<std::vector<std::string>> out;
  for (const auto& row : Rows(p)) out.push_back({row[1], row[2]});
  return out;
}

TEST(PlaylistImportJourney, DroppedPlaylistsAddTheirEntries) {
  Library lib;
  const std::string d = lib.dir.path();
  const struct {
    const char* what;
    const char* name;
    std::string bytes;
    std::vector<std::vector<std::string>> rows;
  } cases[] = {
      {"M3U: CR LF, comments, relative, absolute, a URL and a missing file",
       "list.m3u",
       "#EXTM3U\r\n#EXTINF:5,Tone A\r\na.wav\r\n# a note\r\nsub/c.wav\r\n" + d +
           "\\b.wav\r\nhttp://radio.example/stream\r\ngone.wav\r\n",
       {{"a.wav", d + "\\a.wav"},
        {"c.wav", d + "\\sub\\c.wav"},
        {"b.wav", d + "\\b.wav"},
        {"gone.wav", d + "\\gone.wav"}}},
      {"M3U8: a BOM, LF, a UTF-8 name",
       "list.m3u8",
       "\xEF\xBB\xBF#EXTM3U\n\xE6\xAD\x8C.wav\nb.wav",
       {{"歌.wav", d + "\\歌.wav"}, {"b.wav", d + "\\b.wav"}}},
      {"PLS: numbered out of order",
       "list.pls",
       "[playlist]\r\nFile2=b.wav\r\nTitle2=B\r\nFile1=sub\\c.wav\r\nNumberOfEntries=2\r\n"
       "Version=2\r\n",
       {{"c.wav", d + "\\sub\\c.wav"}, {"b.wav", d + "\\b.wav"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerProcess p;
    ASSERT_TRUE(p.start());
    ASSERT_TRUE(testsupport::DropFiles(p.mainWindow(), {lib.write(c.name, c.bytes)}));
    ASSERT_TRUE(WaitForRowCount(p, c.rows.size()));
    EXPECT_EQ(NamesAndPaths(p), c.rows);
    // Added as if dropped: nothing starts.
    EXPECT_EQ(WindowText(p.mainWindow()), "Lyrafen");
    EXPECT_EQ(Close(p), 0);
  }
}

TEST(PlaylistImportJourney, APlaylistGivenToOpenAddsAndPlaysItsFirstEntry) {
  Library lib;
  const std::string list = lib.write("list.m3u", "a.wav\nb.wav\n");
  PlayerProcess p;
  ASSERT_TRUE(p.start("\"" + list + "\""));
  ASSERT_TRUE(WaitForRowCount(p, 2));
  EXPECT_TRUE(WaitUntil(
      [&] {
        return WindowText(p.mainWindow()) == kPlaying &&
               LabelAt(p, main_window::kTrackNumberLabel) == "2/1";
      },
      kWait));
  // A later start hands its playlist over: its entries join and the first of them plays.
  const std::string more = lib.write("more.pls", "[playlist]\nFile1=sub\\c.wav\n");
  HANDLE other = p.startAnother("\"" + more + "\"");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(WaitForSingleObject(other, kWait), WAIT_OBJECT_0);
  CloseHandle(other);
  ASSERT_TRUE(WaitForRowCount(p, 3));
  EXPECT_TRUE(
      WaitUntil([&] { return LabelAt(p, main_window::kTrackNumberLabel) == "3/3"; }, kWait));
  EXPECT_EQ(Rows(p)[2][2], lib.sub + "\\c.wav");
  EXPECT_EQ(Close(p), 0);
}

TEST(PlaylistImportJourney, TheListIsSavedAsM3u8FromItsMenu) {
  Library lib;
  PlayerProcess p;
  ASSERT_TRUE(p.start());
  ASSERT_TRUE(
      testsupport::DropFiles(p.mainWindow(), {lib.dir.file("a.wav"), lib.dir.file("歌.wav")}));
  ASSERT_TRUE(WaitForRowCount(p, 2));
  PostMessageA(p.mainWindow(), WM_CHAR, 'L' - '@', 0);  // Ctrl+L shows the list
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(p.playlistWindow()) != 0; }, kWait));
  // "保存为M3U8" is the fifth item; the arrow keys pass over the separators.
  ASSERT_TRUE(PickFromPopupMenu(p, PlaylistList(p), p.playlistWindow(), 60, 100, 5));
  HWND dialog = p.waitForTopLevel("保存播放列表", kWait);
  ASSERT_NE(dialog, nullptr);
  const std::string target = lib.dir.file("saved.m3u8");
  // The name box: the explorer dialog's combo box, or its edit in older dialogs.
  bool named = false;
  for (int id : {0x47c, 0x480}) {
    if (HWND box = GetDlgItem(dialog, id)) {
      SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text::Wide(target).c_str()));
      named = true;
    }
  }
  ASSERT_TRUE(named);
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitUntil([&] { return testsupport::FileExists(target); }, kWait));
  const std::string a = lib.dir.file("a.wav");
  // The Chinese name in UTF-8; the folder is ASCII.
  const std::string song = lib.dir.path() + "\\\xE6\xAD\x8C.wav";
  EXPECT_TRUE(WaitUntil(
      [&] {
        return testsupport::ReadFileBytes(target) == "#EXTM3U\r\n#EXTINF:-1,a.wav\r\n" + a +
                                                         "\r\n#EXTINF:-1,\xE6\xAD\x8C.wav\r\n" +
                                                         song + "\r\n";
      },
      kWait))
      << testsupport::ReadFileBytes(target);
  EXPECT_EQ(Close(p), 0);
}

}  // namespace
