#include "playlist/folder_scan.h"

#include <windows.h>

#include <cstdint>

#include "playback/title_line.h"
#include "playlist/adding_tracks.h"
#include "playlist/audio_name_pattern.h"
#include "playlist/song_titles.h"
#include "state/playlist_rows.h"
#include "text/utf8.h"
#include "toolkit/worker.h"

namespace {

struct ScanJob {
  std::string path;
  bool dropped = false;  // a dropped path: a folder is scanned, anything else is a row
};

// What a job tells the window thread, in order: a folder's scan begins, a track found,
// a dropped file (a playlist of another program adds its entries), the end of a folder's
// scan (row 0 is selected) or of a dropped file's job.
struct Found {
  enum class Kind : uint8_t { FolderBegun, Track, DroppedFile, FolderEnded, FileEnded };
  std::string path;
  uint32_t nameStart = 0;
  Kind kind = Kind::Track;
};
using Kind = Found::Kind;
using Emit = std::function<void(Found)>;

std::string WithTrailingBackslash(std::string folder) {
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

// Emits the folder's tracks in listing order (IsScannedTrack decides which entries) and
// returns its subfolders in listing order, without links to other folders (a junction or
// symbolic link may point back up the tree). One listing serves both: opening a folder is
// what a scan mostly waits for.
std::vector<std::string> ListFolder(const std::string& folder, const Emit& emit) {
  std::vector<std::string> subfolders;
  WIN32_FIND_DATAW entry;
  // No short names are needed, and larger reads mean fewer trips to the file system.
  HANDLE find = FindFirstFileExW(text::Wide(folder + "*.*").c_str(), FindExInfoBasic, &entry,
                                 FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) return subfolders;
  do {
    const std::string name = text::Utf8(entry.cFileName);
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      // For a reparse point the listing gives its tag in dwReserved0.
      if (playlist::IsScannedFolder(entry.dwFileAttributes, entry.dwReserved0, name.c_str()))
        subfolders.push_back(name);
      continue;
    }
    if (playlist::IsScannedTrack(entry.dwFileAttributes, name.c_str()))
      emit({folder + name, static_cast<uint32_t>(folder.size()), Kind::Track});
  } while (FindNextFileW(find, &entry));
  FindClose(find);
  return subfolders;
}

void ScanTree(const std::string& top, const Emit& emit) {
  // Depth first without recursion, so no depth of folders can exhaust the stack: one
  // level per folder being walked, holding its subfolders still to visit.
  struct Level {
    std::string folder;
    std::vector<std::string> subfolders;
    size_t next = 0;
  };
  std::vector<Level> levels;
  auto enter = [&levels, &emit](const std::string& path) {
    std::string f = WithTrailingBackslash(path);
    std::vector<std::string> subs = ListFolder(f, emit);
    levels.push_back({std::move(f), std::move(subs), 0});
  };
  enter(top);
  while (!levels.empty()) {
    Level& level = levels.back();
    if (level.next < level.subfolders.size())
      enter(level.folder + level.subfolders[level.next++]);
    else
      levels.pop_back();
  }
}

void RunScanJob(ScanJob& job, const Emit& emit) {
  if (job.dropped) {
    DWORD attributes = GetFileAttributesW(text::Wide(job.path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      size_t slash = job.path.rfind('\\');
      uint32_t nameStart = slash == std::string::npos ? 0 : static_cast<uint32_t>(slash + 1);
      emit({job.path, nameStart, Kind::DroppedFile});
      emit({{}, 0, Kind::FileEnded});
      return;
    }
  }
  emit({{}, 0, Kind::FolderBegun});
  ScanTree(job.path, emit);
  emit({{}, 0, Kind::FolderEnded});
}

// The window thread's count of the jobs given and not yet ended, and of the files found
// since the first of them began: while a folder's scan is among them, the title line
// says how far they have come.
struct Progress {
  int jobsLeft = 0;
  int filesFound = 0;
  bool folderBegun = false;
} progress;

// The window thread: the rows found since last time join the list at its end, whatever
// was added, removed or cleared meanwhile; then their tags are read.
void ShowFound(std::vector<Found>& found) {
  PlaylistRowList& rows = PlaylistRows();
  int first = rows.rowCount();
  // The list control learns the new row count once.
  rows.setRedraw(false);
  for (const Found& f : found) {
    switch (f.kind) {
      case Kind::FolderBegun:
        progress.folderBegun = true;
        break;
      case Kind::Track:
        rows.appendRow(std::string_view(f.path).substr(f.nameStart), f.path);
        ++progress.filesFound;
        break;
      case Kind::DroppedFile:
        if (!AddImportedPlaylist(f.path))
          rows.appendRow(std::string_view(f.path).substr(f.nameStart), f.path);
        ++progress.filesFound;
        break;
      case Kind::FolderEnded:
        SetSelectedRow(0);
        --progress.jobsLeft;
        break;
      case Kind::FileEnded:
        --progress.jobsLeft;
        break;
    }
  }
  rows.setRedraw(true);
  playlist::ReadTitlesOfRows(first, rows.rowCount() - first);
  // Told with the batches, so no more often than rows are shown.
  if (progress.jobsLeft > 0) {
    if (progress.folderBegun) playback::ShowScanProgress(progress.filesFound);
  } else {
    progress = Progress{};
    playback::EndScanProgress();
    playlist::PauseReadingTitles(false);
  }
}

// The window thread: `jobs` more scans or dropped paths are given.
void CountJobs(int jobs) {
  // Tags wait while files are found: both go to the same disk (under Wine, through the
  // same server), and showing the rows comes first; a title read meanwhile would slow the
  // scan by a third for 100 000 files. The names follow as soon as the scans end.
  if (progress.jobsLeft == 0 && jobs > 0) playlist::PauseReadingTitles(true);
  progress.jobsLeft += jobs;
}

tk::Worker<ScanJob, Found>& Scanner() {
  // Never destroyed: see toolkit/worker.h.
  // Rows found reach the list 20 000 at a time (about 25 ms of the window thread's time),
  // so 100 000 files are shown in a few handing-overs, not fifty paced ones.
  static auto* worker = new tk::Worker<ScanJob, Found>(RunScanJob, ShowFound, 20000);
  return *worker;
}

}  // namespace

void ScanFolder(const std::string& folder) {
  CountJobs(1);
  Scanner().add({folder, false});
}

namespace playlist {

void AddDroppedPathsInOrder(const std::vector<std::string>& paths) {
  std::vector<ScanJob> jobs;
  for (const std::string& path : paths) jobs.push_back({path, true});
  CountJobs(static_cast<int>(jobs.size()));
  Scanner().add(std::move(jobs));
}

bool Scanning() { return Scanner().busy(); }

bool StopScanning() {
  auto& scanner = Scanner();
  scanner.collectAll();
  return scanner.stop();
}

}  // namespace playlist
