// The real player against inputs a user's disk can hold: hostile playlist files, huge,
// deep and looping folders, names the ANSI code page cannot spell, and a crash in the
// middle of saving. Every outcome is checked: no crash, no hang, nothing lost.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>

#include "tests/e2e/e2e_helpers.h"
#include "tests/support/wav_fixture.h"

namespace {

using namespace e2e;
using testsupport::FileExists;
using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WaitUntil;
using testsupport::WriteFileBytes;

std::string RandomBytes(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng() & 0xFF);
  return s;
}

size_t RowCount(PlayerProcess& p) {
  return static_cast<size_t>(SendMessageA(PlaylistList(p), LVM_GETITEMCOUNT, 0, 0));
}

TEST(HostileInputs, PlaylistFilesOfAnyBytesLoadWithoutCrashOrHang) {
  const struct {
    const char* what;
    std::string bytes;
    long rows;  // -1: any number
  } cases[] = {
      {"binary junk", RandomBytes(1 << 16, 7), -1},
      {"no CR LF at all", "a.mp3|C:\\a.mp3 and then some", 1},
      {"lone CR and LF", "a|1\rb|2\nc|3\r\n", 1},
      {"a zero byte first", std::string("\0a|b\r\n", 6), 0},
      {"only separators", "\r\n\r\n\r\n", 3},
      {"a 100 000-byte line", "x|" + std::string(100000, 'y') + "\r\n", 1},
      {"50 MB in 500 long lines",
       [] {
         std::string s;
         std::string line = "n|" + std::string(100000, 'p') + "\r\n";
         for (int i = 0; i < 500; ++i) s += line;
         return s;
       }(),
       500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerProcess p;
    ASSERT_TRUE(WriteFileBytes(p.file("播放列表.pl"), c.bytes));
    ASSERT_TRUE(p.start());
    if (c.rows >= 0) {
      EXPECT_TRUE(WaitForRowCount(p, static_cast<size_t>(c.rows)));
    }
    EXPECT_TRUE(p.running());
    EXPECT_EQ(Close(p), 0);
  }
}

TEST(HostileInputs, DeepHugeAndLoopingFoldersAreScannedSafely) {
  TempDir music;
  namespace fs = std::filesystem;
  // 30 levels, one file on each.
  std::string dir = music.file("deep");
  std::string deepRoot = dir;
  for (int level = 0; level < 30; ++level) {
    ASSERT_TRUE(CreateDirectoryA(dir.c_str(), nullptr)) << dir;
    ASSERT_TRUE(testsupport::WriteToneWav(dir + "\\t.wav", 0.05));
    dir += "\\L" + std::to_string(level);
  }
  // A folder whose path runs past MAX_PATH: created through the long-path prefix, out of
  // the ANSI functions' reach, so it must simply be passed over.
  std::wstring longDir = L"\\\\?\\" + fs::path(music.file("long")).wstring();
  CreateDirectoryW(longDir.c_str(), nullptr);
  for (int i = 0; i < 3; ++i) {
    longDir += L"\\" + std::wstring(90, L'n');
    CreateDirectoryW(longDir.c_str(), nullptr);
  }
  HANDLE f = CreateFileW((longDir + L"\\far.wav").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         0, nullptr);
  if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
  // A name the ANSI code page cannot spell (Hangul is not in GBK).
  CreateDirectoryA(music.file("odd").c_str(), nullptr);
  f = CreateFileW(fs::path(music.file("odd")).append(L"\xD55C\xAE00.wav").c_str(), GENERIC_WRITE, 0,
                  nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
  // A link back to its own parent: followed, it would never end.
  std::error_code ec;
  fs::create_directory_symlink(music.path(), fs::path(music.file("odd")) / "loop", ec);

  PlayerProcess p;
  ASSERT_TRUE(p.start());
  ASSERT_TRUE(testsupport::DropFiles(p.mainWindow(), {music.path()}));
  // 30 deep files and the oddly named one; the link and the unreachable folder add none.
  EXPECT_TRUE(WaitForRowCount(p, 31));
  EXPECT_TRUE(p.running());
  EXPECT_EQ(Close(p), 0);
}

TEST(HostileInputs, AHundredThousandFileFolderIsScannedWhole) {
  // Made by the test fixture on the host side: 100 000 empty ".mp3" files.
  const std::string folder = testsupport::BinaryDir() + "\\big-folder";
  constexpr size_t kFiles = 100000;
  PlayerProcess p;
  ASSERT_TRUE(p.start());
  DWORD t0 = GetTickCount();
  ASSERT_TRUE(testsupport::DropFiles(p.mainWindow(), {folder}));
  EXPECT_TRUE(WaitUntil([&] { return RowCount(p) == kFiles; }, 600000));
  std::printf("scanned %zu files in %lu ms\n", kFiles, GetTickCount() - t0);
  EXPECT_EQ(Close(p), 0);
  // All of them reach the file.
  std::string saved = ReadFileBytes(p.file("播放列表.pl"));
  EXPECT_EQ(static_cast<size_t>(std::count(saved.begin(), saved.end(), '\n')), kFiles);
}

TEST(HostileInputs, ACrashWhileSavingNeverLeavesAHalfWrittenPlaylist) {
  // A large list so the save takes a while, and one new row so old and new differ.
  std::string before;
  for (int i = 0; i < 50000; ++i)
    before += "song" + std::to_string(i) + ".mp3|D:\\音乐\\song" + std::to_string(i) + ".mp3\r\n";
  TempDir music;
  std::string added = music.file("new.wav");
  ASSERT_TRUE(testsupport::WriteToneWav(added, 0.05));
  std::string after = before + "new.wav|" + added + "\r\n";

  for (DWORD delay : {0, 2, 5, 10, 20, 40, 80, 160}) {
    SCOPED_TRACE(delay);
    PlayerProcess p;
    ASSERT_TRUE(WriteFileBytes(p.file("播放列表.pl"), before));
    ASSERT_TRUE(p.start());
    ASSERT_TRUE(WaitForRowCount(p, 50000));
    ASSERT_TRUE(testsupport::DropFiles(p.mainWindow(), {added}));
    ASSERT_TRUE(WaitForRowCount(p, 50001));
    Click(MainButton(p, main_window::kCloseButton));
    Sleep(delay);
    p.kill();
    std::string now = ReadFileBytes(p.file("播放列表.pl"));
    EXPECT_TRUE(now == before || now == after) << "size " << now.size();
  }
}

}  // namespace
