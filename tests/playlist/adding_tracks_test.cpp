// Tracks entering the real list: the open dialog, folder scans, drops and outside paths.
#include <windows.h>

#include <commdlg.h>
#include <dlgs.h>
#include <shellapi.h>
#include <shlobj.h>

#include <functional>
#include <set>

#include "forms/main_window_form.h"
#include "forms/playlist_window_form.h"
#include "playlist/adding_tracks.h"
#include "playlist/folder_scan.h"
#include "playlist/open_music_dialog.h"
#include "state/now_playing.h"
#include "tests/playlist/playlist_fixture.h"
#include "tests/support/folder_link.h"
#include "text/utf8.h"
#include "toolkit/message_loop.h"

namespace playlisttest {
namespace {

using testsupport::WriteFileBytes;

// Every open dialog that appears gets `names` typed into its name box and is confirmed;
// `cancel` closes it instead.
struct DialogDriver {
  // Typed as it stands into the dialog's name box; several files go in as quoted names separated
  // by spaces, as the 300-name test builds them.
  std::string names;
  bool cancel = false;
  // Each dialog window is driven once only: the timer keeps firing every 200 ms while a dialog
  // stays open, and without this set it would type and confirm it again. The set's size is the
  // count RunWithDialog returns.
  std::set<HWND> handled;
};
// The timer callback takes no user data, so it reaches the driver through this pointer, which is
// set only while RunWithDialog runs; while it is null, DriveDialog does nothing.
DialogDriver* g_driver = nullptr;

// Matches a visible window of the standard dialog class "#32770", in this process, whose caption
// is the open dialog's. On a match it stores the handle through `out` and returns FALSE to end the
// enumeration.
BOOL CALLBACK FindOpenDialog(HWND hwnd, LPARAM out) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  wchar_t cls[32] = {}, caption[64] = {};
  GetClassNameW(hwnd, cls, 32);
  GetWindowTextW(hwnd, caption, 64);
  if (pid == GetCurrentProcessId() && IsWindowVisible(hwnd) && std::wstring(cls) == L"#32770" &&
      text::Utf8(caption) == "打开音乐文件") {
    *reinterpret_cast<HWND*>(out) = hwnd;
    return FALSE;
  }
  return TRUE;
}

// The open dialog is modal, so action() stays blocked inside it; the dialog's own message loop
// dispatches this thread timer's WM_TIMER, which is how this runs at all.
void CALLBACK DriveDialog(HWND, UINT, UINT_PTR, DWORD) {
  HWND dialog = nullptr;
  EnumWindows(FindOpenDialog, reinterpret_cast<LPARAM>(&dialog));
  if (!dialog || !g_driver || g_driver->handled.count(dialog)) return;
  g_driver->handled.insert(dialog);
  if (g_driver->cancel) {
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  const std::wstring names = text::Wide(g_driver->names);
  // The same text goes to both edt1 and cmb13 because the dialog uses one or the other as its name
  // box, depending on its style.
  SendMessageW(dialog, CDM_SETCONTROLTEXT, edt1, reinterpret_cast<LPARAM>(names.c_str()));
  SendMessageW(dialog, CDM_SETCONTROLTEXT, cmb13, reinterpret_cast<LPARAM>(names.c_str()));
  // Posted rather than sent, so the dialog handles IDOK from its own loop after this callback has
  // returned.
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

// Runs `action` with the 200 ms timer armed and returns how many distinct dialogs were driven, or
// 0 if none appeared.
size_t RunWithDialog(DialogDriver& driver, const std::function<void()>& action) {
  g_driver = &driver;
  UINT_PTR timer = SetTimer(nullptr, 0, 200, DriveDialog);
  action();
  // The timer is killed and the pointer cleared before returning, because `driver` is the caller's
  // local and a later dialog must not reach it.
  KillTimer(nullptr, timer);
  g_driver = nullptr;
  return driver.handled.size();
}

// A cancelled dialog adds no row. The "left over" entry shows that ChooseMusicFiles returns an
// empty list on cancel and does not leave the caller's vector as it was.
TEST_F(PlaylistTest, OpenDialogCancelledAddsNothing) {
  AppendNumberedRows(2);
  DialogDriver cancel{"", true, {}};
  EXPECT_EQ(RunWithDialog(cancel, AddSongsFromDialog), 1u);
  EXPECT_EQ(EntryCount(), 2);
  DialogDriver again{"", true, {}};
  std::vector<std::string> chosen{"left over"};
  RunWithDialog(again, [&] {
    chosen = ChooseMusicFiles(nullptr, "打开音乐文件", kMusicFilter, dir_.path().c_str());
  });
  EXPECT_TRUE(chosen.empty());
}

// A semicolon in a file name must not split it: the one path becomes one row named "a;b.mp3",
// numbered after the existing row.
TEST_F(PlaylistTest, OpenDialogFileWithSemicolonBecomesOneRow) {
  std::string path = dir_.file("a;b.mp3");
  ASSERT_TRUE(WriteFileBytes(path, "x"));
  AppendNumberedRows(1);
  MainWindow.trackNumberLabel.setText("7/3");
  DialogDriver type{path, false, {}};
  RunWithDialog(type, AddSongsFromDialog);
  EXPECT_EQ(AllRows(),
            (std::vector<Row>{{"1", "1.mp3", "C:\\Music\\1.mp3"}, {"2", "a;b.mp3", path}}));
  EXPECT_EQ(CounterLabel(), "7/3");  // adding leaves the counter alone
}

TEST_F(PlaylistTest, OpenDialogReturnsMoreNamesThanFitInTheFirstBuffer) {
  // 300 names of 40 bytes: far beyond the dialog's first 8192-byte buffer.
  std::vector<std::string> expected;
  std::string typed;
  // Each typed entry is the name plus two quotes and a space, so 300 of them come to well over 13
  // 000 characters.
  for (int i = 0; i < 300; ++i) {
    char name[64];
    snprintf(name, sizeof name, "%03d-a-rather-long-file-name-of-a-song.mp3", i);
    ASSERT_TRUE(WriteFileBytes(dir_.file(name), "x"));
    expected.push_back(dir_.file(name));
    typed += std::string("\"") + name + "\" ";
  }
  DialogDriver type{typed, false, {}};
  std::vector<std::string> chosen;
  RunWithDialog(type, [&] {
    chosen = ChooseMusicFiles(nullptr, "打开音乐文件", kMusicFilter, dir_.path().c_str());
  });
  // Only the set of names is checked, not the order the dialog returns them in; `expected` is
  // already ascending thanks to the zero-padded index.
  std::sort(chosen.begin(), chosen.end());
  EXPECT_EQ(chosen, expected);
}

// A folder tree, and the rows a scan of it must give, built from the file system's own
// listing order of each folder.
void MakeFile(const std::string& path) { ASSERT_TRUE(WriteFileBytes(path, "x")); }

// Returns the names of one kind only, files or folders, in FindFirstFileW order, leaving out "."
// and "..". A folder that cannot be listed gives an empty list.
std::vector<std::string> ListingOrder(const std::string& folder, bool directories) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW e;
  HANDLE h = FindFirstFileW(text::Wide(folder + "\\*.*").c_str(), &e);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    bool dir = (e.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    std::string n = text::Utf8(e.cFileName);
    if (dir == directories && n != "." && n != "..") names.push_back(n);
  } while (FindNextFileW(h, &e));
  FindClose(h);
  return names;
}

// Builds the order the scan must give: a folder's audio files first, then each subfolder in turn,
// depth-first, both in listing order. Whether a file counts as audio is decided by its bare name
// being in `audio`.
void ExpectedRows(const std::string& folder, const std::set<std::string>& audio,
                  std::vector<std::pair<std::string, std::string>>& out) {
  for (const std::string& n : ListingOrder(folder, false))
    if (audio.count(n)) out.emplace_back(n, folder + "\\" + n);
  for (const std::string& d : ListingOrder(folder, true))
    ExpectedRows(folder + "\\" + d, audio, out);
}

TEST_F(PlaylistTest, FolderScanTakesAudioFilesFilesFirstThenSubfoldersDepthFirst) {
  std::string root = dir_.file("音乐");
  CreateDirectoryW(text::Wide(root).c_str(), nullptr);
  for (const char* sub : {"\\sub", "\\sub\\inner", "\\empty", "\\周杰伦"})
    CreateDirectoryW(text::Wide((root + sub)).c_str(), nullptr);
  for (const char* f :
       {"\\x.MP3", "\\y.txt", "\\z.mp+", "\\song.mp3.txt", "\\月亮.flac", "\\sub\\w.flac",
        "\\sub\\inner\\v.wv", "\\sub\\inner\\readme", "\\周杰伦\\夜曲.OGG", "\\周杰伦\\cover.jpg"})
    MakeFile(root + f);
  // Mixed case counts (x.MP3, 夜曲.OGG), "z.mp+" counts, while "song.mp3.txt", "readme" and
  // cover.jpg do not; the scan must agree with exactly this set.
  const std::set<std::string> audio = {"x.MP3", "z.mp+", "月亮.flac", "w.flac", "v.wv", "夜曲.OGG"};
  std::vector<std::pair<std::string, std::string>> expect;
  ExpectedRows(root, audio, expect);
  // Checks the test's own expectation: every audio name was found by the listing.
  ASSERT_EQ(expect.size(), audio.size());

  AppendNumberedRows(1);
  // With nothing selected before the scan, row 0 is selected afterwards. The new rows' Ids
  // continue from 2, after the one existing row.
  SetSelectedRow(-1);
  MainWindow.trackNumberLabel.setText("1/1");
  ScanFolder(root);  // without the trailing "\"
  ASSERT_TRUE(WaitUntilAddingEnds());
  ASSERT_EQ(EntryCount(), 1 + static_cast<int>(expect.size()));
  for (size_t i = 0; i < expect.size(); ++i) {
    EXPECT_EQ(AllRows()[i + 1], (Row{std::to_string(i + 2), expect[i].first, expect[i].second}));
  }
  EXPECT_EQ(SelectedRow(), 0);
  EXPECT_EQ(CounterLabel(), "1/1");

  // The same folder given with its trailing "\" gives the same paths.
  PlaylistRows().deleteAllRows();
  ScanFolder(root + "\\");
  ASSERT_TRUE(WaitUntilAddingEnds());
  EXPECT_EQ(ReadEntry(0).Path, expect[0].second);
}

// A folder that cannot be listed adds nothing. The selection still ends at row 0 when rows exist,
// and at -1 when the list is empty.
TEST_F(PlaylistTest, FolderScanOfAnUnlistableFolderAddsNothing) {
  AppendNumberedRows(2);
  SetSelectedRow(1);
  ScanFolder(dir_.file("no such folder"));
  ASSERT_TRUE(WaitUntilAddingEnds());
  EXPECT_EQ(EntryCount(), 2);
  EXPECT_EQ(SelectedRow(), 0);
  PlaylistRows().deleteAllRows();
  ScanFolder(dir_.file("no such folder"));
  ASSERT_TRUE(WaitUntilAddingEnds());
  EXPECT_EQ(EntryCount(), 0);
  EXPECT_EQ(SelectedRow(), -1);
}

// Under Wine every file keeps the archive attribute whatever is set (the rule for files
// without it is tested natively, where it lives); hidden and read-only files are real here.
TEST_F(PlaylistTest, FolderScanTakesHiddenAndReadOnlyFiles) {
  std::string root = dir_.file("plain");
  CreateDirectoryW(text::Wide(root).c_str(), nullptr);
  for (const char* f : {"\\a.mp3", "\\b.mp3", "\\c.mp3"}) MakeFile(root + f);
  ASSERT_TRUE(SetFileAttributesW(text::Wide((root + "\\b.mp3")).c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(SetFileAttributesW(text::Wide((root + "\\c.mp3")).c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(GetFileAttributesW(text::Wide((root + "\\c.mp3")).c_str()) & FILE_ATTRIBUTE_READONLY);
  ScanFolder(root);
  ASSERT_TRUE(WaitUntilAddingEnds());
  EXPECT_EQ(EntryCount(), 3);
  // The read-only attribute is cleared at the end so the file is left deletable.
  SetFileAttributesW(text::Wide((root + "\\c.mp3")).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(PlaylistTest, FolderScanSurvivesDeepTreesAndLinkLoops) {
  std::string deep = dir_.file("d");
  CreateDirectoryW(text::Wide(deep).c_str(), nullptr);
  int levels = 1;
  // Nests "d" folders, two characters per level, until the path reaches 230 characters or creation
  // fails. More than 50 levels must result for the tree to count as deep.
  while (deep.size() < 230 && CreateDirectoryW(text::Wide((deep + "\\d")).c_str(), nullptr)) {
    deep += "\\d";
    ++levels;
  }
  ASSERT_GT(levels, 50);
  MakeFile(deep + "\\bottom.mp3");
  // A link inside "d" pointing back at "d" makes a loop. The scan must still end, with the one
  // bottom file as its only row.
  testsupport::FolderLink loop(dir_.file("d") + "\\loop", dir_.file("d"));
  ASSERT_FALSE(loop.kind().empty()) << "no link to a folder could be made here";
  ScanFolder(dir_.file("d"));
  ASSERT_TRUE(WaitUntilAddingEnds());
  ASSERT_EQ(EntryCount(), 1) << "with a " << loop.kind() << " looping back";
  EXPECT_EQ(ReadEntry(0).Path, deep + "\\bottom.mp3");
}

// A link is passed over even where it leads nowhere back: its folder is scanned once, by
// its own name. (Other reparse folders, which are scanned, cannot be made under Wine; the
// scan's rule is tested over every kind of tag in playlist_text_test.)
TEST_F(PlaylistTest, FolderScanGoesIntoFoldersButNotIntoLinksToThem) {
  const std::string root = dir_.file("links");
  for (const std::string& folder : {root, root + "\\albums", root + "\\albums\\one"})
    ASSERT_TRUE(CreateDirectoryW(text::Wide(folder).c_str(), nullptr)) << folder;
  MakeFile(root + "\\a.mp3");
  MakeFile(root + "\\albums\\one\\b.mp3");
  testsupport::FolderLink link(root + "\\favourite", root + "\\albums\\one");
  ASSERT_FALSE(link.kind().empty()) << "no link to a folder could be made here";
  ASSERT_TRUE(testsupport::FileExists(root + "\\favourite\\b.mp3"))
      << "the " << link.kind() << " leads nowhere";
  ScanFolder(root);
  ASSERT_TRUE(WaitUntilAddingEnds());
  ASSERT_EQ(EntryCount(), 2) << "with a " << link.kind();
  EXPECT_EQ(ReadEntry(0).Path, root + "\\a.mp3");
  EXPECT_EQ(ReadEntry(1).Path, root + "\\albums\\one\\b.mp3");
}

// Builds a drop block: a DROPFILES header, then each ANSI path with its terminating NUL. The extra
// +1 leaves a final NUL that ends the list, zeroed by GHND. For the paths "a" and "bc", size =
// sizeof(DROPFILES) + 1 + 2 + 3.
HGLOBAL DropBlock(const std::vector<std::string>& paths) {
  size_t size = sizeof(DROPFILES) + 1;
  for (const auto& p : paths) size += p.size() + 1;
  HGLOBAL block = GlobalAlloc(GHND, size);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(block));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = FALSE;
  char* out = reinterpret_cast<char*>(drop + 1);
  for (const auto& p : paths) {
    memcpy(out, p.c_str(), p.size() + 1);
    out += p.size() + 1;
  }
  GlobalUnlock(block);
  return block;
}

TEST_F(PlaylistTest, DroppedFolderFileAndMissingPathBecomeRows) {
  std::string folder = dir_.file("dropped");
  CreateDirectoryW(text::Wide(folder).c_str(), nullptr);
  MakeFile(folder + "\\in.ogg");
  MakeFile(folder + "\\notes.txt");
  MakeFile(dir_.file("notes.txt"));
  std::string missing = dir_.file("gone.mp3");
  MainWindow.trackNumberLabel.setText("4/2");
  // A dropped folder adds only its audio files, so its notes.txt is left out. A file dropped
  // directly is added whatever its extension, and so is a path that does not exist.
  SendMessageA(PlaylistWindow.handle(), WM_DROPFILES,
               reinterpret_cast<WPARAM>(DropBlock({folder, dir_.file("notes.txt"), missing})), 0);
  ASSERT_TRUE(WaitUntilAddingEnds());
  EXPECT_EQ(AllRows(), (std::vector<Row>{{"1", "in.ogg", folder + "\\in.ogg"},
                                         {"2", "notes.txt", dir_.file("notes.txt")},
                                         {"3", "gone.mp3", missing}}));
  // A single dropped path arrives alone.
  SendMessageA(PlaylistWindow.handle(), WM_DROPFILES,
               reinterpret_cast<WPARAM>(DropBlock({dir_.file("notes.txt")})), 0);
  ASSERT_TRUE(WaitUntilAddingEnds());
  EXPECT_EQ(EntryCount(), 4);
  EXPECT_EQ(CounterLabel(), "4/2");
}

TEST_F(PlaylistTest, OutsidePathIsFoundIgnoringCaseOrInsertedAtTheTop) {
  AppendNumberedRows(3);
  PlaylistRows().setCell(2, PlaylistEntry::kPathColumn, "D:\\Music\\A.MP3");
  // "a.mp3" is matched to row 3's "D:\Music\A.MP3" despite the case, so no row is added; that row
  // becomes selected and playing, and the counter reads "3/3".
  OpenOutsidePath("a.mp3", "a.mp3");
  EXPECT_EQ(EntryCount(), 3);
  EXPECT_EQ(SelectedRow(), 2);
  EXPECT_EQ(NowPlaying.row + 1, 3);
  EXPECT_EQ(CounterLabel(), "3/3");

  // A path not in the list is inserted at the top. Every Id is renumbered, and the counter becomes
  // "4/1".
  OpenOutsidePath("E:\\新歌\\song.ogg", "E:\\新歌\\song.ogg");
  EXPECT_EQ(AllRows(), (std::vector<Row>{{"1", "song.ogg", "E:\\新歌\\song.ogg"},
                                         {"2", "1.mp3", "C:\\Music\\1.mp3"},
                                         {"3", "2.mp3", "C:\\Music\\2.mp3"},
                                         {"4", "3.mp3", "D:\\Music\\A.MP3"}}));
  EXPECT_EQ(SelectedRow(), 0);
  EXPECT_EQ(CounterLabel(), "4/1");

  // Without a backslash the whole text is the song name.
  OpenOutsidePath("http://radio/stream", "http://radio/stream");
  EXPECT_EQ(ReadEntry(0).SongName, "http://radio/stream");
  EXPECT_EQ(FindEntryContaining("NOWHERE"), -1);
  // The search ignores case and matches part of a path. After the radio row was put at the top,
  // "C:\Music\2.mp3" sits at index 3.
  EXPECT_EQ(FindEntryContaining("c:\\music\\2"), 3);
}

}  // namespace
}  // namespace playlisttest
