// The real player with a playlist file and a command-line file: loaded at start, the file
// found or put on top, both windows taking drops, and the list written back at close.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "tests/support/player_driver.h"
#include "text/utf8.h"

namespace {

using testsupport::PlayerProcess;
using testsupport::ReadFileBytes;
using testsupport::WaitUntil;
using testsupport::WriteFileBytes;
namespace main_window = testsupport::main_window;

constexpr DWORD kWait = 30000;

HWND PlaylistList(PlayerProcess& p) {
  HWND window = p.playlistWindow();
  return window ? FindWindowExA(window, nullptr, WC_LISTVIEWA, nullptr) : nullptr;
}

// A cell of the player's list, read through memory lent in its process.
std::string Cell(PlayerProcess& p, HWND list, int row, int column) {
  HANDLE proc =
      OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, p.pid());
  if (!proc) return "?";
  const size_t textSize = 1024;
  char* remote = static_cast<char*>(VirtualAllocEx(
      proc, nullptr, sizeof(LVITEMW) + textSize * sizeof(wchar_t), MEM_COMMIT, PAGE_READWRITE));
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = reinterpret_cast<wchar_t*>(remote + sizeof(LVITEMW));
  item.cchTextMax = textSize;
  WriteProcessMemory(proc, remote, &item, sizeof item, nullptr);
  SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(remote));
  std::wstring wide(textSize, L'\0');
  ReadProcessMemory(proc, remote + sizeof(LVITEMW), wide.data(), textSize * sizeof(wchar_t),
                    nullptr);
  wide.resize(wcslen(wide.c_str()));
  VirtualFreeEx(proc, remote, 0, MEM_RELEASE);
  CloseHandle(proc);
  return text::Utf8(wide);
}

void CloseAndWait(PlayerProcess& p) {
  HWND close = p.control(main_window::kCloseButton);
  ASSERT_NE(close, nullptr);
  PostMessageA(close, BM_CLICK, 0, 0);
  EXPECT_EQ(p.waitForExit(kWait), 0);
}

// The file as the player writes it on a 936 system: GBK bytes.
const std::string kFile = testsupport::Gbk(
    "夜曲.flac|D:\\周杰伦\\夜曲.flac\r\nb.mp3|C:\\Music\\b.mp3\r\nA.MP3|D:\\Music\\A.MP3\r\n");

TEST(PlaylistStartup, CommandLineFileFoundInTheListIsSelectedWithoutANewRow) {
  PlayerProcess p;
  ASSERT_TRUE(WriteFileBytes(p.file("播放列表.pl"), kFile));
  ASSERT_TRUE(p.start("a.mp3", kWait));
  HWND list = PlaylistList(p);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 2);
  EXPECT_EQ(Cell(p, list, 0, 1), "夜曲.flac");
  EXPECT_EQ(Cell(p, list, 2, 0), "3");
  // Files can be dropped on both windows.
  EXPECT_NE(GetWindowLongA(p.mainWindow(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
  EXPECT_NE(GetWindowLongA(p.playlistWindow(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
  CloseAndWait(p);
  EXPECT_EQ(ReadFileBytes(p.file("播放列表.pl")), kFile);
}

TEST(PlaylistStartup, NewCommandLineFileBecomesTheFirstRowAndIsSavedAtClose) {
  PlayerProcess p;
  ASSERT_TRUE(WriteFileBytes(p.file("播放列表.pl"), kFile));
  ASSERT_TRUE(p.start("C:\\新歌\\第一首.mp3", kWait));
  HWND list = PlaylistList(p);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 4);
  EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 0);
  EXPECT_EQ(Cell(p, list, 0, 0), "1");
  EXPECT_EQ(Cell(p, list, 0, 1), "第一首.mp3");
  EXPECT_EQ(Cell(p, list, 3, 0), "4");
  CloseAndWait(p);
  EXPECT_EQ(ReadFileBytes(p.file("播放列表.pl")),
            testsupport::Gbk("第一首.mp3|C:\\新歌\\第一首.mp3\r\n") + kFile);
}

TEST(PlaylistStartup, APlaylistAnotherProgramHoldsIsNotReplacedAtClose) {
  // Another program (a backup, a sync tool) holds the playlist open, shared with no one,
  // while a double-clicked song starts the player. The list cannot be read: the player
  // starts with the song alone, and must not write that one row over the whole list.
  PlayerProcess p;
  const std::string file = p.file("播放列表.pl");
  ASSERT_TRUE(WriteFileBytes(file, kFile));
  HANDLE held =
      CreateFileW(text::Wide(file).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(p.start("C:\\新歌\\第一首.mp3", kWait));
  HWND list = PlaylistList(p);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 1);
  EXPECT_EQ(Cell(p, list, 0, 1), "第一首.mp3");
  // The other program lets go before the player closes.
  CloseHandle(held);
  CloseAndWait(p);
  EXPECT_EQ(ReadFileBytes(file), kFile);
}

TEST(PlaylistStartup, WithoutAFileTheListStaysEmptyAndNoFileIsWritten) {
  PlayerProcess p;
  ASSERT_TRUE(p.start("", kWait));
  HWND list = PlaylistList(p);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 0);
  CloseAndWait(p);
  EXPECT_FALSE(testsupport::FileExists(p.file("播放列表.pl")));
}

TEST(PlaylistStartup, RowsCutInTheMiddleOfACharacterComeBackAsTheSameRows) {
  // A path whose last byte starts a GBK character (a name cut short by another program):
  // its line still ends at its CR LF, so the next row is neither swallowed nor changed. The
  // cut byte is no character; the row holds a replacement for it, saved as "?".
  const std::string rest = "\x81\x7C|C:\\\x81\x7C\r\nc.mp3|C:\\c.mp3\r\n";
  PlayerProcess p;
  ASSERT_TRUE(WriteFileBytes(p.file("播放列表.pl"), "a|C:\\\xD6\r\n" + rest));
  ASSERT_TRUE(p.start("", kWait));
  HWND list = PlaylistList(p);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(Cell(p, list, 1, 1), "亅");  // 0x81 0x7C in GBK
  EXPECT_EQ(Cell(p, list, 1, 2), "C:\\亅");
  EXPECT_EQ(Cell(p, list, 2, 1), "c.mp3");
  EXPECT_EQ(Cell(p, list, 2, 2), "C:\\c.mp3");
  CloseAndWait(p);
  EXPECT_EQ(ReadFileBytes(p.file("播放列表.pl")), "a|C:\\?\r\n" + rest);
}

}  // namespace
