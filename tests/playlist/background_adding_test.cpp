// Scans and tag reading on worker threads: rows appear at once under their file names and
// take their song names as the tags arrive, whatever happens to the list meanwhile.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "forms/main_window_form.h"
#include "playback/play_control.h"
#include "playback/title_line.h"
#include "playlist/adding_tracks.h"
#include "playlist/folder_scan.h"
#include "playlist/playlist_storage.h"
#include "playlist/removing_tracks.h"
#include "playlist/song_titles.h"
#include "state/now_playing.h"
#include "state/settings.h"
#include "tests/playlist/playlist_fixture.h"
#include "tests/support/wait.h"
#include "tests/support/wav_fixture.h"
#include "text/utf8.h"

namespace playlisttest {
namespace {

using testsupport::ReadFileBytes;
using testsupport::WaitUntil;
using testsupport::WriteFileBytes;

// A file of a few bytes ending in an ID3v1 tag with this title: enough for the reader.
std::string WithTitle(const std::string& title) {
  std::string tag = "TAG" + title;
  tag.resize(3 + 30 + 30 + 30 + 4 + 30, '\0');
  tag += '\xff';
  return std::string(8, 'x') + tag;
}

// Files "<prefix><i>.mp3": the even ones titled "<prefix> song <i>", the odd ones untagged,
// so a name that reached the wrong row shows on an untagged one.
std::vector<std::string> MakeSongs(const std::string& folder, const std::string& prefix, int n) {
  CreateDirectoryW(text::Wide(folder).c_str(), nullptr);
  std::vector<std::string> paths;
  for (int i = 0; i < n; ++i) {
    std::string path = folder + "\\" + prefix + std::to_string(i) + ".mp3";
    EXPECT_TRUE(WriteFileBytes(
        path, i % 2 == 0 ? WithTitle(prefix + " song " + std::to_string(i)) : std::string(8, 'x')));
    paths.push_back(path);
  }
  return paths;
}

// The name a row of the file at `path` must end with.
std::string ExpectedName(const std::string& path) {
  std::string file = path.substr(path.rfind('\\') + 1);
  std::string stem = file.substr(0, file.size() - 4);
  size_t digits = stem.find_first_of("0123456789");
  int i = std::stoi(stem.substr(digits));
  return i % 2 == 0 ? stem.substr(0, digits) + " song " + std::to_string(i) : file;
}

void ExpectEveryRowNamedForItsOwnFile() {
  for (const Row& r : AllRows()) EXPECT_EQ(r.name, ExpectedName(r.path)) << r.path;
}

// Rows added as the open dialog adds them, their tags queued; nothing of the reading can
// reach the list until this thread handles its messages again.
void AppendWithTitles(const std::vector<std::string>& paths) {
  int first = EntryCount();
  for (const std::string& p : paths) AppendTrack(p.substr(p.rfind('\\') + 1), p);
  playlist::ReadTitlesOfRows(first, static_cast<int>(paths.size()));
}

TEST_F(PlaylistTest, ScannedRowsTakeTheirTitlesInTheScansOrder) {
  std::vector<std::string> a = MakeSongs(dir_.file("a"), "a", 40);
  std::vector<std::string> b = MakeSongs(dir_.file("b"), "b", 40);
  // A second scan given while the first runs follows it.
  ScanFolder(dir_.file("a"));
  ScanFolder(dir_.file("b"));
  ASSERT_TRUE(WaitUntilAddingEnds());
  ASSERT_EQ(EntryCount(), 80);
  std::vector<Row> rows = AllRows();
  // Each folder's files in its listing order, the first folder's first.
  for (int i = 0; i < 80; ++i)
    EXPECT_EQ(rows[i].path.substr(0, dir_.file("a").size()),
              i < 40 ? dir_.file("a") : dir_.file("b"));
  ExpectEveryRowNamedForItsOwnFile();
  EXPECT_EQ(SelectedRow(), 0);
}

TEST_F(PlaylistTest, RemovingRowsWhileTitlesAreReadRenamesNoOtherRow) {
  AppendWithTitles(MakeSongs(dir_.file("m"), "m", 60));
  // Before any name is shown: the first row, one in the middle, the last.
  for (int row : {0, 29, 57}) {
    SetSelectedRow(row);
    RemoveSelectedEntry();
  }
  ASSERT_EQ(EntryCount(), 57);
  ASSERT_TRUE(WaitUntilAddingEnds());
  ExpectEveryRowNamedForItsOwnFile();
  EXPECT_EQ(ReadEntry(0).Path, dir_.file("m") + "\\m1.mp3");
}

TEST_F(PlaylistTest, MovingRowsWhileTitlesAreReadRenamesNoOtherRow) {
  AppendWithTitles(MakeSongs(dir_.file("v"), "v", 60));
  // Rows 2, 3 and 40 dragged to the top, then row 10 to the end, before any name is shown.
  PlaylistRows().selectRows({2, 3, 40});
  MoveSelectedRows(0);
  PlaylistRows().selectRows({10});
  MoveSelectedRows(EntryCount());
  ASSERT_EQ(ReadEntry(0).Path, dir_.file("v") + "\\v2.mp3");
  ASSERT_TRUE(WaitUntilAddingEnds());
  ASSERT_EQ(EntryCount(), 60);
  ExpectEveryRowNamedForItsOwnFile();
}

TEST_F(PlaylistTest, ClearingWhileTitlesAreReadLeavesTheNewRowsAlone) {
  AppendWithTitles(MakeSongs(dir_.file("old"), "old", 60));
  ClearPlaylist();
  // The new rows are the odd, untagged files: a name meant for an old row would show.
  std::vector<std::string> fresh = MakeSongs(dir_.file("new"), "new", 20);
  std::vector<std::string> untagged;
  for (size_t i = 1; i < fresh.size(); i += 2) untagged.push_back(fresh[i]);
  AppendWithTitles(untagged);
  ASSERT_TRUE(WaitUntilAddingEnds());
  ASSERT_EQ(EntryCount(), 10);
  ExpectEveryRowNamedForItsOwnFile();
}

TEST_F(PlaylistTest, HandOffAndPlayingWhileTitlesAreRead) {
  std::vector<std::string> songs = MakeSongs(dir_.file("h"), "h", 40);
  std::string outside = songs.back();
  songs.pop_back();
  AppendWithTitles(songs);
  // Playing a row, then a path from outside put at the top and played: the rows move down
  // by one while their names are still on the way.
  SetSelectedRow(10);
  PlaySelected();
  OpenOutsidePath(outside, outside);
  EXPECT_EQ(ReadEntry(0).SongName, "h39.mp3");  // at once, under its file name
  EXPECT_EQ(NowPlaying.path, outside);
  ASSERT_TRUE(WaitUntilAddingEnds());
  ASSERT_EQ(EntryCount(), 40);
  ExpectEveryRowNamedForItsOwnFile();
  EXPECT_EQ(ReadEntry(0).Path, outside);
}

TEST_F(PlaylistTest, TitlesFromTagsTurnedOffKeepFileNames) {
  std::vector<std::string> songs = MakeSongs(dir_.file("off"), "off", 10);
  state::SetTitlesFromTags(false);
  EXPECT_FALSE(state::TitlesFromTags());
  ScanFolder(dir_.file("off"));
  ASSERT_TRUE(WaitUntilAddingEnds());
  ASSERT_EQ(EntryCount(), 10);
  for (const Row& r : AllRows()) EXPECT_EQ(r.name, r.path.substr(r.path.rfind('\\') + 1));

  // Turned off while names are on the way: none is shown.
  PlaylistRows().deleteAllRows();
  state::SetTitlesFromTags(true);
  AppendWithTitles(songs);
  state::SetTitlesFromTags(false);
  ASSERT_TRUE(WaitUntilAddingEnds());
  for (const Row& r : AllRows()) EXPECT_EQ(r.name, r.path.substr(r.path.rfind('\\') + 1));
}

TEST_F(PlaylistTest, TitlesFromTagsOffKeepFileNamesOnEveryRoadInAndStoredNamesAreNotReadAgain) {
  // The even files are tagged: a name from a tag would show on them.
  const std::vector<std::string> songs = MakeSongs(dir_.file("road"), "road", 6);
  const std::string m3u = dir_.file("list.m3u");
  ASSERT_TRUE(WriteFileBytes(m3u, songs[4] + "\r\n" + songs[5] + "\r\n"));
  state::SetTitlesFromTags(false);
  AddDroppedPaths(songs[0] + "\r\n" + songs[1] + "\r\n");  // dropped files
  ASSERT_TRUE(WaitUntilAddingEnds());
  OpenOutsidePath(songs[2], songs[2]);  // the command line, a second copy's hand-off
  AppendWithTitles({songs[3]});         // the open dialog's way
  OpenOutsidePath(m3u, m3u);            // another program's playlist
  ASSERT_TRUE(WaitUntilAddingEnds());
  ASSERT_EQ(EntryCount(), 6);
  for (const Row& r : AllRows()) EXPECT_EQ(r.name, r.path.substr(r.path.rfind('\\') + 1));

  // Stored under their file names, they keep them at the next start with the setting on:
  // the playlist file holds the name, and no tag is read again.
  SavePlaylist();
  PlaylistRows().deleteAllRows();
  state::SetTitlesFromTags(true);
  LoadPlaylist();
  ASSERT_TRUE(WaitUntilAddingEnds());
  ASSERT_EQ(EntryCount(), 6);
  for (const Row& r : AllRows()) EXPECT_EQ(r.name, r.path.substr(r.path.rfind('\\') + 1));
}

// A tone long enough to go on playing throughout a test, named in its RIFF INFO list when
// `title` is not empty (TagLib reads it; the player's decoder steps over the list).
void MakeLongWav(const std::string& path, const std::string& artist, const std::string& title) {
  ASSERT_TRUE(testsupport::WriteToneWav(path, 30.0, 0.0));
  if (title.empty()) return;
  auto chunk = [](const char* id, const std::string& text) {
    std::string body = text + '\0';
    if (body.size() % 2) body += '\0';
    uint32_t n = static_cast<uint32_t>(text.size() + 1);
    return std::string(id, 4) + std::string(reinterpret_cast<const char*>(&n), 4) + body;
  };
  std::string info = "INFO" + chunk("IART", artist) + chunk("INAM", title);
  uint32_t n = static_cast<uint32_t>(info.size());
  std::string bytes =
      ReadFileBytes(path) + "LIST" + std::string(reinterpret_cast<const char*>(&n), 4) + info;
  uint32_t riff = static_cast<uint32_t>(bytes.size() - 8);
  bytes.replace(4, 4, reinterpret_cast<const char*>(&riff), 4);
  ASSERT_TRUE(WriteFileBytes(path, bytes));
}

std::string TitleLine() { return MainWindow.titleLabel.text(); }

TEST_F(PlaylistTest, TheRowPlayingTakesItsTitleOnTheTitleLineWhenItsTagsArrive) {
  const std::vector<std::string> songs = {dir_.file("t0.wav"), dir_.file("t1.wav"),
                                          dir_.file("t2.wav")};
  MakeLongWav(songs[0], "Band", "First Song");
  MakeLongWav(songs[1], "Band", "Second Song");
  MakeLongWav(songs[2], "", "");  // untagged
  // What happens after row `start` began playing under its file name, before any name
  // arrived; then the title line once every name has arrived.
  const struct {
    const char* what;
    int start;
    void (*meanwhile)();
    std::string title;
  } cases[] = {
      {"playing", 0, [] {}, playback::PlayingTitle("Band - First Song")},
      {"paused", 1, [] { PauseTrack(); }, playback::PlayingTitle("Band - Second Song")},
      {"an untagged row keeps its file name", 2, [] {}, playback::PlayingTitle("t2.wav")},
      // Its row gone, the track plays on under the name it started with.
      {"its row removed", 0,
       [] {
         SetSelectedRow(0);
         RemoveSelectedEntry();
       },
       playback::PlayingTitle("t0.wav")},
      {"stopped", 0, [] { StopPlayback(); }, "Lyrafen"},
      // Another row put at the top: the row started moves down and is still found.
      {"a row put at the top", 1, [] { InsertTrackAtTop("C:\\Music\\other.mp3"); },
       playback::PlayingTitle("Band - Second Song")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlaylistRows().deleteAllRows();
    AppendWithTitles(songs);
    Play(c.start);
    ASSERT_EQ(TitleLine(), playback::PlayingTitle(songs[c.start].substr(dir_.path().size() + 1)));
    c.meanwhile();
    ASSERT_TRUE(WaitUntilAddingEnds());
    // The progress tick may have scrolled the line since: the same text, turned round.
    const std::string line = TitleLine();
    EXPECT_TRUE(line.size() == c.title.size() &&
                (c.title + c.title).find(line) != std::string::npos)
        << line;
    EXPECT_EQ(NowPlaying.path, songs[c.start]);
    StopPlayback();
  }
}

TEST_F(PlaylistTest, TheTitleLineTellsHowFarAScanHasComeThenShowsTheTitleAgain) {
  // The reliability tests' folder of 100 000 empty ".mp3" files: far more than one
  // handing-over of found rows, so the line must tell the count before the scan ends.
  const std::string folder = testsupport::BinaryDir() + "\\big-folder";
  const std::string song = dir_.file("playing.wav");
  MakeLongWav(song, "", "");
  state::SetTitlesFromTags(false);  // the empty files have no tags to read
  AppendTrack("playing.wav", song);
  ScanFolder(folder);
  const std::string prefix = "正在扫描：已找到 ";
  std::vector<int> counts;
  ASSERT_TRUE(WaitUntil([&] {
    const std::string line = TitleLine();
    if (line.compare(0, prefix.size(), prefix) == 0) {
      const int n = std::atoi(line.c_str() + prefix.size());
      EXPECT_EQ(line, prefix + std::to_string(n) + " 个文件");
      // Told as the rows are shown: every file found so far is a row.
      EXPECT_EQ(n + 1, EntryCount()) << line;
      if (counts.empty() || counts.back() != n) counts.push_back(n);
      // A track started meanwhile: its title waits behind the scan's count.
      if (NowPlaying.row < 0) Play(0);
    }
    return !playlist::Scanning();
  }));
  ASSERT_FALSE(counts.empty()) << "the count was never shown";
  EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
  EXPECT_LE(counts.back(), 100000);
  ASSERT_EQ(EntryCount(), 100001);
  // The scan over, the line shows the title of the track started meanwhile.
  EXPECT_EQ(NowPlaying.row, 0);
  const std::string title = playback::PlayingTitle("playing.wav"), line = TitleLine();
  EXPECT_TRUE(line.size() == title.size() && (title + title).find(line) != std::string::npos)
      << line;
  StopPlayback();
  EXPECT_EQ(TitleLine(), "Lyrafen");

  // A scan of a few files leaves the line as it was, whether or not it was quick enough to
  // show no count.
  PlaylistRows().deleteAllRows();
  CreateDirectoryW(text::Wide(dir_.file("few")).c_str(), nullptr);
  ASSERT_TRUE(WriteFileBytes(dir_.file("few\\a.mp3"), "x"));
  ScanFolder(dir_.file("few"));
  ASSERT_TRUE(WaitUntilAddingEnds());
  EXPECT_EQ(EntryCount(), 1);
  EXPECT_EQ(TitleLine(), "Lyrafen");
}

}  // namespace
}  // namespace playlisttest
