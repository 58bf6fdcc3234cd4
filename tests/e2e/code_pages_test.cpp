// The player on systems of other code pages: GBK (936), Shift JIS (932) and Western
// European (1252). This test and the player it starts run in the locale of one code page,
// chosen per run of the test, and every path holds that code page's double-byte or
// accented characters right before a backslash or a "|": song names, a folder scan, a file
// whose name ends in such a character, and the program's own folder.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "tests/support/player_driver.h"
#include "tests/support/wait.h"
#include "tests/support/wav_fixture.h"
#include "text/code_page.h"
#include "text/lead_bytes.h"
#include "text/system_code_page.h"
#include "text/utf8.h"
#include "toolkit/image_button.h"

namespace {

using testsupport::PlayerProcess;
using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WaitUntil;
namespace main_window = testsupport::main_window;
using Rows = std::vector<std::vector<std::string>>;

struct CodePageCase {
  UINT codePage;
  const wchar_t* programFolder;
  const wchar_t* musicFolder;
  const wchar_t* songs[2];
  const wchar_t* subfolder;
  const wchar_t* subSong;
  const wchar_t* looseFile;  // dropped on its own; no extension
};

// Every folder name and the loose file's name end in the code page's telling character.
const CodePageCase kCases[] = {
    // "乗" is 0x81 0x5C and "亅" 0x81 0x7C in GBK: whole characters whose second byte is a
    // separator.
    {936, L"播放器乗", L"歌乗", {L"乗.wav", L"亅.wav"}, L"子乗", L"乗乗.wav", L"名亅"},
    // "ソ" is 0x83 0x5C and "ポ" 0x83 0x7C in Shift JIS; the half-width "ｱ" (0xB1) is one
    // byte there and the first byte of a character in GBK.
    {932, L"プレーヤｱ", L"ソｱ", {L"ソ.wav", L"ｱ.wav"}, L"表ｱ", L"ﾎﾟｯﾌﾟ.wav", L"ポｱ"},
    // "é" (0xE9) is one byte here and the first byte of a character in GBK and Shift JIS.
    {1252, L"Programmé", L"Beyoncé", {L"Déjà vu.wav", L"é.wav"}, L"Café", L"Halo.wav", L"Fiancé"},
};

// The case of the code page this run was started in.
const CodePageCase* ThisRunsCase() {
  const char* wanted = std::getenv("LYRAFEN_CODE_PAGE");
  UINT cp = wanted ? static_cast<UINT>(std::atoi(wanted)) : 936;
  for (const auto& c : kCases)
    if (c.codePage == cp) return &c;
  return nullptr;
}

// The program's own lead-byte table of each code page.
text::LeadBytes TableOf(UINT codePage) {
  if (codePage == 936) return text::kGbkLeadBytes;
  if (codePage == 932) return text::kShiftJisLeadBytes;
  return text::kSingleByteLeadBytes;
}

// The name as the program's text (UTF-8); every name of the table is also one the code
// page holds, so the playlist file keeps it in the code page.
std::string Ansi(const wchar_t* name) {
  const std::string utf8 = text::Utf8(name);
  EXPECT_TRUE(text::ToCodePage(utf8, GetACP())) << "not in code page " << GetACP();
  return utf8;
}

// The player's own files keep the names the system made of their GBK bytes.
std::string OwnFile(const char* name) { return text::OwnTextAsSystemSawIt(name); }

// The playlist's list: found by its kind, since the window titles are GBK texts that other
// code pages do not carry unchanged.
HWND PlaylistList(const PlayerProcess& p) {
  for (HWND h : testsupport::TopLevelWindowsOf(p.pid()))
    if (HWND list = FindWindowExA(h, nullptr, WC_LISTVIEWA, nullptr)) return list;
  return nullptr;
}

Rows ListRows(const PlayerProcess& p) { return testsupport::ReadListRows(PlaylistList(p), 3); }

bool WaitForRowCount(const PlayerProcess& p, size_t n) {
  return WaitUntil([&] {
    return SendMessageA(PlaylistList(p), LVM_GETITEMCOUNT, 0, 0) == static_cast<LRESULT>(n);
  });
}

// The skin was found: the play button carries its image.
bool Skinned(PlayerProcess& p) {
  HWND play = p.control(testsupport::AnyCaption(main_window::kPlayButton));
  DWORD_PTR held = 0;
  return play &&
         SendMessageTimeoutA(play, tk::ImageButton::kImagesQuery, 0, 0, SMTO_NORMAL,
                             testsupport::kPatience, &held) &&
         (held & 2) != 0;  // its normal image
}

// By place alone: the captions read differently in this code page.
void Click(PlayerProcess& p, const testsupport::ControlPlace& place) {
  HWND button = p.control(testsupport::AnyCaption(place));
  ASSERT_NE(button, nullptr);
  PostMessageA(button, BM_CLICK, 0, 0);
}

TEST(CodePages, PathsNamesFolderScanAndProgramFolderInTheSystemsCodePage) {
  const CodePageCase* c = ThisRunsCase();
  ASSERT_NE(c, nullptr);
  // Wine takes the code page from the locale; without it this run would test 936 again.
  ASSERT_EQ(GetACP(), c->codePage) << "the locale of this code page is not prepared "
                                      "(tools/wine-env.sh, LYRAFEN_WINE_LOCALE)";
  // The program's table of the code page is the one the system reports.
  EXPECT_EQ(text::SystemLeadBytes(), TableOf(c->codePage));

  TempDir music;
  const std::string folder = music.file(Ansi(c->musicFolder));
  const std::string sub = folder + "\\" + Ansi(c->subfolder);
  ASSERT_TRUE(CreateDirectoryW(text::Wide(folder).c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW(text::Wide(sub).c_str(), nullptr));
  for (const wchar_t* song : c->songs)
    ASSERT_TRUE(testsupport::WriteToneWav(folder + "\\" + Ansi(song), 0.2));
  ASSERT_TRUE(testsupport::WriteToneWav(sub + "\\" + Ansi(c->subSong), 0.2));
  const std::string loose = music.file(Ansi(c->looseFile));
  ASSERT_TRUE(testsupport::WriteFileBytes(loose, "not music"));

  const std::string programFolder = Ansi(c->programFolder);
  PlayerProcess p(programFolder);
  const std::string outer = p.dir().substr(0, p.dir().size() - programFolder.size() - 1);
  ASSERT_TRUE(p.start());
  EXPECT_TRUE(Skinned(p));

  // A folder given with its closing backslash, and the loose file.
  ASSERT_TRUE(testsupport::DropFiles(p.mainWindow(), {folder + "\\", loose}));
  ASSERT_TRUE(WaitForRowCount(p, 4));
  const Rows rows = ListRows(p);
  // The folder's files in listing order, then its subfolder's, then the dropped file:
  // each named after its last backslash, each path with one backslash per level.
  using NameAndPath = std::pair<std::string, std::string>;
  std::set<NameAndPath> top{{rows[0][1], rows[0][2]}, {rows[1][1], rows[1][2]}};
  std::set<NameAndPath> expectedTop;
  for (const wchar_t* song : c->songs) expectedTop.insert({Ansi(song), folder + "\\" + Ansi(song)});
  EXPECT_EQ(top, expectedTop);
  EXPECT_EQ(rows[0][0], "1");
  EXPECT_EQ(rows[1][0], "2");
  EXPECT_EQ(rows[2],
            (std::vector<std::string>{"3", Ansi(c->subSong), sub + "\\" + Ansi(c->subSong)}));
  EXPECT_EQ(rows[3], (std::vector<std::string>{"4", Ansi(c->looseFile), loose}));

  // Show the list (a setting written at once), then close: the playlist and the settings
  // go into the program's folder, nowhere else.
  Click(p, main_window::kShowPlaylistButton);
  HWND list = PlaylistList(p);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(GetParent(list)) != 0; }));
  Click(p, main_window::kCloseButton);
  ASSERT_EQ(p.waitForExit(testsupport::kPatience), 0);
  // The playlist file holds the rows in the system's code page, as before.
  std::string expectedFile;
  for (const auto& row : rows)
    expectedFile += *text::ToCodePage(row[1] + "|" + row[2] + "\r\n", text::kSystemCodePage);
  EXPECT_EQ(ReadFileBytes(p.file(OwnFile("播放列表.pl"))), expectedFile);
  EXPECT_EQ(testsupport::ReadIni(p.file(OwnFile("配置文件.ini")), "显示列表"), "是");
  EXPECT_FALSE(testsupport::FileExists(outer + "\\" + OwnFile("播放列表.pl")));
  EXPECT_FALSE(testsupport::FileExists(outer + "\\" + OwnFile("配置文件.ini")));

  // The next start finds the settings (the list shows), the skin and the same rows.
  ASSERT_TRUE(p.start());
  EXPECT_TRUE(Skinned(p));
  list = PlaylistList(p);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(GetParent(list)) != 0; }));
  EXPECT_EQ(ListRows(p), rows);
  Click(p, main_window::kCloseButton);
  EXPECT_EQ(p.waitForExit(testsupport::kPatience), 0);
  EXPECT_EQ(ReadFileBytes(p.file(OwnFile("播放列表.pl"))), expectedFile);
}

}  // namespace
