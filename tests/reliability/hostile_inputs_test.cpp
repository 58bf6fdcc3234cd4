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
#include <set>

#include "tests/e2e/e2e_helpers.h"
#include "tests/support/folder_link.h"
#include "tests/support/wav_fixture.h"
#include "text/utf8.h"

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

// Lines of a playlist file: each ends in CR LF (a lone CR or LF is part of a line).
size_t LineCount(const std::string& text) {
  size_t lines = 0;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
    ++lines;
  return lines;
}

size_t RowCount(PlayerProcess& p) {
  return static_cast<size_t>(SendMessageA(PlaylistList(p), LVM_GETITEMCOUNT, 0, 0));
}

TEST(HostileInputs, PlaylistFilesOfAnyBytesLoadWithoutCrashOrHang) {
  const struct {
    const char* what;
    std::string bytes;
    size_t rows;
  } cases[] = {
      {"binary junk", RandomBytes(1 << 16, 7), 1},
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
    const std::string file = p.file("播放列表.pl");
    ASSERT_TRUE(WriteFileBytes(file, c.bytes));
    ASSERT_TRUE(p.start());
    EXPECT_TRUE(WaitForRowCount(p, c.rows)) << RowCount(p) << " rows";
    EXPECT_TRUE(p.running());
    EXPECT_EQ(Close(p), 0);
    // An empty list leaves the file as it was. Any other is saved as it was shown: one line
    // a row, loading back as the same rows and saving again as the same bytes.
    const std::string saved = ReadFileBytes(file);
    if (c.rows == 0) {
      EXPECT_EQ(saved, c.bytes);
      continue;
    }
    EXPECT_EQ(LineCount(saved), c.rows);
    ASSERT_TRUE(p.start());
    EXPECT_TRUE(WaitForRowCount(p, c.rows)) << RowCount(p) << " rows after the save";
    EXPECT_EQ(Close(p), 0);
    EXPECT_TRUE(ReadFileBytes(file) == saved) << "a second save changed the file";
  }
}

TEST(HostileInputs, DeepHugeAndLoopingFoldersAreScannedSafely) {
  TempDir music;
  namespace fs = std::filesystem;
  // 30 levels, one file on each.
  std::string dir = music.file("deep");
  std::string deepRoot = dir;
  for (int level = 0; level < 30; ++level) {
    ASSERT_TRUE(CreateDirectoryW(text::Wide(dir).c_str(), nullptr)) << dir;
    ASSERT_TRUE(testsupport::WriteToneWav(dir + "\\t.wav", 0.05));
    dir += "\\L" + std::to_string(level);
  }
  // A folder whose path runs past MAX_PATH, created through the long-path prefix: the
  // scan takes its file where the system's wide functions reach it without the prefix
  // (Wine's do; Windows' only for programs that declare long paths) and passes it over
  // elsewhere, without harm either way.
  std::wstring longDir = L"\\\\?\\" + fs::path(music.file("long")).wstring();
  ASSERT_TRUE(CreateDirectoryW(longDir.c_str(), nullptr));
  for (int i = 0; i < 3; ++i) {
    longDir += L"\\" + std::wstring(90, L'n');
    ASSERT_TRUE(CreateDirectoryW(longDir.c_str(), nullptr)) << "level " << i;
  }
  HANDLE f = CreateFileW((longDir + L"\\far.wav").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE) << "the file past MAX_PATH";
  CloseHandle(f);
  ASSERT_GT(longDir.size(), size_t(MAX_PATH) + 4);
  const bool farReached =
      GetFileAttributesW((longDir.substr(4) + L"\\far.wav").c_str()) != INVALID_FILE_ATTRIBUTES;
  const size_t expectedRows = farReached ? 32 : 31;
  // A name the ANSI code page cannot spell (Hangul is not in GBK).
  ASSERT_TRUE(CreateDirectoryW(text::Wide(music.file("odd")).c_str(), nullptr));
  f = CreateFileW(fs::path(music.file("odd")).append(L"\xD55C\xAE00.wav").c_str(), GENERIC_WRITE, 0,
                  nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE) << "the Hangul file";
  CloseHandle(f);
  // A link back to its own parent: followed, it would never end.
  testsupport::FolderLink loop(music.file("odd") + "\\loop", music.path());
  ASSERT_FALSE(loop.kind().empty()) << "no link to a folder could be made here";
  ASSERT_TRUE(FileExists(music.file("odd\\loop\\odd\\loop\\deep\\t.wav")))
      << "the " << loop.kind() << " does not loop";

  PlayerProcess p;
  ASSERT_TRUE(p.start());
  ASSERT_TRUE(testsupport::DropFiles(p.mainWindow(), {music.path()}));
  // 30 deep files and the oddly named one (and the far one where it is reached); the link
  // adds none.
  EXPECT_TRUE(WaitForRowCount(p, expectedRows)) << "with a " << loop.kind();
  EXPECT_TRUE(p.running());
  EXPECT_EQ(Close(p), 0);
  // All of them reach the file, each once.
  const std::string saved = ReadFileBytes(p.file("播放列表.pl"));
  EXPECT_EQ(static_cast<size_t>(std::count(saved.begin(), saved.end(), '\n')), expectedRows);
  EXPECT_EQ(saved.find("loop"), std::string::npos);
  EXPECT_EQ(saved.find("far.wav") != std::string::npos, farReached);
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

// The lines of a saved playlist, each split at its first "|".
std::vector<std::pair<std::string, std::string>> SavedRows(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> rows;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    size_t bar = line.find('|');
    rows.emplace_back(line.substr(0, bar), bar == std::string::npos ? "" : line.substr(bar + 1));
    at = end + 2;
  }
  return rows;
}

TEST(HostileInputs, ClosingDuringAHundredThousandFileScanSavesTheRowsFoundAndEnds) {
  const std::string folder = testsupport::BinaryDir() + "\\big-folder";
  PlayerProcess p;
  ASSERT_TRUE(p.start());
  ASSERT_TRUE(testsupport::DropFiles(p.mainWindow(), {folder}));
  // The scan is under way: rows arrive, the window answers.
  ASSERT_TRUE(WaitUntil([&] { return RowCount(p) > 0; }, kWait));
  const size_t shown = RowCount(p);
  EXPECT_EQ(Close(p), 0);
  // Every row shown before the close is in the file, each a track of the folder once.
  const auto rows = SavedRows(ReadFileBytes(p.file("播放列表.pl")));
  EXPECT_GE(rows.size(), shown);
  EXPECT_LE(rows.size(), 100000u);
  std::set<std::string> paths;
  for (const auto& [name, path] : rows) {
    EXPECT_EQ(path, folder + "\\" + name);
    EXPECT_EQ(name.size(), std::string("track000000.mp3").size()) << name;
    EXPECT_TRUE(paths.insert(path).second) << path << " twice";
  }
}

TEST(HostileInputs, ClosingWhileTagsAreReadSavesEveryRowAndEnds) {
  // Tagged files enough to keep the reader busy for a while after the last row is shown.
  const std::string tagged =
      ReadFileBytes(testsupport::BinaryDir() + "\\fixtures\\tags\\id3v1_gbk.mp3");
  ASSERT_FALSE(tagged.empty());
  TempDir music;
  constexpr size_t kFiles = 3000;
  for (size_t i = 0; i < kFiles; ++i)
    ASSERT_TRUE(WriteFileBytes(music.file("song" + std::to_string(i) + ".mp3"), tagged));
  PlayerProcess p;
  ASSERT_TRUE(p.start());
  ASSERT_TRUE(testsupport::DropFiles(p.mainWindow(), {music.path()}));
  ASSERT_TRUE(WaitForRowCount(p, kFiles));
  EXPECT_EQ(Close(p), 0);
  // Every row, named from its tags or (not read yet) by its file.
  const auto rows = SavedRows(ReadFileBytes(p.file("播放列表.pl")));
  EXPECT_EQ(rows.size(), kFiles);
  for (const auto& [name, path] : rows) {
    EXPECT_EQ(path.substr(0, music.path().size() + 1), music.path() + "\\");
    const std::string file = path.substr(music.path().size() + 1);
    // The file holds the system's code page (GBK here).
    EXPECT_TRUE(name == file || name == testsupport::Gbk("周杰伦 - 晴天"))
        << name << " for " << file;
  }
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
  // As the player writes them on a 936 system.
  before = testsupport::Gbk(before);
  after = testsupport::Gbk(after);

  // Each run kills the player the moment its save is seen under way: the new file written
  // beside the old one has appeared, or has bytes in it. Any run may find the save already
  // done; some must catch it in the middle, with the new file still standing beside the old.
  const struct {
    const char* when;
    bool needsBytes;
  } moments[] = {{"the new file appears", false}, {"the new file has bytes", true}};
  int caughtMidWrite = 0;
  for (int run = 0; run < 8; ++run) {
    const auto& moment = moments[run % 2];
    SCOPED_TRACE(moment.when);
    PlayerProcess p;
    ASSERT_TRUE(WriteFileBytes(p.file("播放列表.pl"), before));
    ASSERT_TRUE(p.start());
    ASSERT_TRUE(WaitForRowCount(p, 50000));
    ASSERT_TRUE(testsupport::DropFiles(p.mainWindow(), {added}));
    ASSERT_TRUE(WaitForRowCount(p, 50001));
    const std::string fresh = p.file("播放列表.pl.new");
    ASSERT_FALSE(FileExists(fresh));
    Click(MainButton(p, main_window::kCloseButton));
    // Watched as closely as this thread can: no messages to run, no sleep between looks.
    const ULONGLONG deadline = GetTickCount64() + kWait;
    bool seen = false;
    while (!seen && p.running() && GetTickCount64() < deadline) {
      WIN32_FILE_ATTRIBUTE_DATA data;
      seen = GetFileAttributesExW(text::Wide(fresh).c_str(), GetFileExInfoStandard, &data) &&
             (!moment.needsBytes || data.nFileSizeLow > 0 || data.nFileSizeHigh > 0);
    }
    p.kill();
    if (seen && FileExists(fresh)) ++caughtMidWrite;
    std::string now = ReadFileBytes(p.file("播放列表.pl"));
    EXPECT_TRUE(now == before || now == after) << "size " << now.size();
  }
  EXPECT_GE(caughtMidWrite, 1) << "no kill landed while the save was under way";
}

}  // namespace
