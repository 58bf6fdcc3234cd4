// Files named in many scripts, on systems of three code pages (this test runs once in each,
// as e2e_code_pages_test does): every one reached by the command line, the hand-off from a
// later copy, a drop of the files and the folder scan of a dropped folder plays, shows its
// name in its row and on the title line (read back from the controls in UTF-16), and is
// found again after a restart, from a program folder whose own name no code page holds.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/e2e_helpers.h"
#include "tests/support/wav_fixture.h"
#include "text/code_page.h"
#include "text/utf8.h"

namespace {

using namespace e2e;
using testsupport::TempDir;
using testsupport::WaitUntil;
using Table = std::vector<std::vector<std::string>>;

std::string U8(std::u16string_view s) { return text::Utf8(s); }

// Each outside at least one of the three code pages; Hangul and the emoji outside all.
const char16_t* const kSongs[] = {
    u"방탄소년단 - 봄날.wav",             // Hangul
    u"Björk - Jóga.wav",                  // accented Latin outside GBK
    u"Кино - Группа крови.wav",           // Cyrillic
    u"Μάνος Χατζιδάκις - Τα παιδιά.wav",  // Greek
    u"Tiếng Việt.wav",                    // Vietnamese
    u"宇多田ヒカル - 花束を君に.wav",     // Japanese
    u"周杰伦 - 晴天.wav",                 // Chinese
    u"\U0001F3B5 Emoji \U0001F3B6.wav",   // needs a surrogate pair
};
constexpr size_t kCount = std::size(kSongs);

// The title line scrolls: it shows the playing title turned by some whole characters.
bool TitleLineShows(PlayerProcess& p, const std::string& songName) {
  const std::u16string shown = text::Utf16(LabelAt(p, main_window::kTitleLabel));
  const std::u16string title = text::Utf16(U8(u"正在播放：") + songName + "     ");
  return shown.size() == title.size() && (title + title).find(shown) != std::u16string::npos;
}

// The row started plays: its name on the title line and in the selected row, and its time
// runs while that name shows.
void ExpectPlays(PlayerProcess& p, const std::string& name, const std::string& path) {
  SCOPED_TRACE(name);
  ASSERT_TRUE(WaitUntil([&] { return TitleLineShows(p, name); }, kWait))
      << LabelAt(p, main_window::kTitleLabel);
  EXPECT_TRUE(WaitUntil([&] { return TitleLineShows(p, name) && Elapsed(p) >= 1; }, kWait))
      << LabelAt(p, main_window::kElapsedTimeLabel);
  const int selected = testsupport::SelectedRowOf(PlaylistList(p));
  const Table rows = Rows(p);
  ASSERT_GE(selected, 0);
  EXPECT_EQ(rows[static_cast<size_t>(selected)][1], name);
  EXPECT_EQ(rows[static_cast<size_t>(selected)][2], path);
}

// Starts a row as Enter on it does, and waits until the counter shows it started (the row
// before may have had the same name).
void PlayRow(PlayerProcess& p, size_t row, size_t rowCount) {
  HWND list = PlaylistList(p);
  ASSERT_TRUE(testsupport::SelectListRow(list, static_cast<int>(row)));
  PostMessageW(list, WM_KEYDOWN, VK_RETURN, 0);
  const std::string counter = std::to_string(rowCount) + "/" + std::to_string(row + 1);
  ASSERT_TRUE(
      WaitUntil([&] { return LabelAt(p, main_window::kTrackNumberLabel) == counter; }, kWait));
}

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

TEST(UnicodeJourney, EveryNamePlaysAndIsKeptByEveryRoad) {
  TempDir temp;
  const std::string music = temp.file(U8(u"Мой плейлист \U0001F3A7"));
  ASSERT_TRUE(CreateDirectoryW(text::Wide(music).c_str(), nullptr));
  std::vector<std::string> names, paths;
  for (const char16_t* song : kSongs) {
    names.push_back(U8(song));
    paths.push_back(music + "\\" + names.back());
    // Long enough that a busy machine still sees its time run before the next row starts.
    ASSERT_TRUE(testsupport::WriteToneWav(paths.back(), 8.0)) << names.back();
  }

  // The settings, the playlist and the skin are found in a folder of any name.
  PlayerProcess p(U8(u"Jörg\\Музыка\\Lyrafen"));

  // The command line names each song in turn; while it plays, a later copy started with
  // the next one hands that over.
  for (size_t i = 0; i < kCount; ++i) {
    SCOPED_TRACE(names[i]);
    ASSERT_TRUE(p.start(Quoted(paths[i])));
    ExpectPlays(p, names[i], paths[i]);
    const size_t next = (i + 1) % kCount;
    HANDLE later = p.startAnother(Quoted(paths[next]));
    ASSERT_NE(later, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return WaitForSingleObject(later, 0) == WAIT_OBJECT_0; }, kWait));
    CloseHandle(later);
    ExpectPlays(p, names[next], paths[next]);
    ASSERT_EQ(Close(p), 0);
  }

  // The files dropped, then their folder: each road adds every song once more.
  ASSERT_TRUE(p.start());
  ASSERT_TRUE(WaitForRowCount(p, kCount));
  ASSERT_TRUE(testsupport::DropFiles(p.mainWindow(), paths));
  ASSERT_TRUE(WaitForRowCount(p, 2 * kCount));
  ASSERT_TRUE(testsupport::DropFiles(p.mainWindow(), {music}));
  ASSERT_TRUE(WaitForRowCount(p, 3 * kCount));
  const Table rows = Rows(p);
  std::set<std::pair<std::string, std::string>> expected, byCommandLine, scanned;
  for (size_t i = 0; i < kCount; ++i) {
    expected.insert({names[i], paths[i]});
    byCommandLine.insert({rows[i][1], rows[i][2]});
    // Dropped files come in the order given.
    EXPECT_EQ(rows[kCount + i][1], names[i]);
    EXPECT_EQ(rows[kCount + i][2], paths[i]);
    // The scan finds them in the folder's listing order.
    scanned.insert({rows[2 * kCount + i][1], rows[2 * kCount + i][2]});
  }
  EXPECT_EQ(byCommandLine, expected);
  EXPECT_EQ(scanned, expected);
  ASSERT_EQ(Close(p), 0);

  // A list with names no code page holds is kept as UTF-8 after the byte-order mark.
  std::string file = "\xEF\xBB\xBF";
  for (const auto& row : rows) file += row[1] + "|" + row[2] + "\r\n";
  // The file keeps the name older copies gave it on this system.
  const std::string listFile = p.file(text::OwnTextAsSystemSawIt(U8(u"播放列表.pl")));
  EXPECT_EQ(testsupport::ReadFileBytes(listFile), file);

  // After a restart the rows are the same, and the dropped and scanned ones play.
  ASSERT_TRUE(p.start());
  ASSERT_TRUE(WaitForRowCount(p, 3 * kCount));
  EXPECT_EQ(Rows(p), rows);
  for (size_t row = kCount; row < rows.size(); ++row) {
    PlayRow(p, row, rows.size());
    ExpectPlays(p, rows[row][1], rows[row][2]);
  }
  ASSERT_EQ(Close(p), 0);
}

}  // namespace
