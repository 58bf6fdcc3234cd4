#include "playlist/folder_scan.h"

#include <windows.h>

#include <vector>

#include "playlist/audio_name_pattern.h"
#include "state/playlist_rows.h"
#include "text/ansi_text.h"
#include "toolkit/message_loop.h"

namespace {

// A scan lets the message loop handle what is waiting every few dozen milliseconds, so the
// program stays usable and other commands (another scan, removing, clearing, playing) can
// run in between. Doing so for every single file would cost far more than the file itself
// (each look into the queue is a round trip to the window system), and so would drawing the
// list after every row; the list is drawn once each time messages are let in.
class ScanPacer {
 public:
  static constexpr ULONGLONG kIntervalMs = 40;
  ScanPacer() : last_(GetTickCount64()) { PlaylistRows().setRedraw(false); }
  ~ScanPacer() { PlaylistRows().setRedraw(true); }
  ScanPacer(const ScanPacer&) = delete;
  ScanPacer& operator=(const ScanPacer&) = delete;

  void letMessagesIn() {
    if (GetTickCount64() - last_ < kIntervalMs) return;
    PlaylistRows().setRedraw(true);
    tk::ProcessPendingMessages();
    // A scan started meanwhile has finished and left drawing on.
    PlaylistRows().setRedraw(false);
    last_ = GetTickCount64();
  }

 private:
  ULONGLONG last_;
};

// While a scan hands control to the message loop the program may end; the scan stops
// then instead of writing to a list that is gone.
bool ListStillThere() { return IsWindow(PlaylistRows().handle()) != FALSE; }

// Appends the folder's tracks in listing order (IsScannedTrack decides which entries) and
// returns its subfolders in listing order, without links to other folders (a junction or
// symbolic link may point back up the tree). One listing serves both: opening a folder is
// what a scan mostly waits for.
std::vector<std::string> AddMatchingFiles(const std::string& folder, ScanPacer& pacer) {
  std::vector<std::string> subfolders;
  WIN32_FIND_DATAA entry;
  // No short names are needed, and larger reads mean fewer trips to the file system.
  HANDLE find = FindFirstFileExA((folder + "*.*").c_str(), FindExInfoBasic, &entry,
                                 FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) return subfolders;
  do {
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      // For a reparse point the listing gives its tag in dwReserved0.
      if (playlist::IsScannedFolder(entry.dwFileAttributes, entry.dwReserved0, entry.cFileName))
        subfolders.emplace_back(entry.cFileName);
      continue;
    }
    pacer.letMessagesIn();
    if (!ListStillThere()) {
      subfolders.clear();
      break;
    }
    if (playlist::IsScannedTrack(entry.dwFileAttributes, entry.cFileName))
      AppendTrack(entry.cFileName, folder + entry.cFileName);
  } while (FindNextFileA(find, &entry));
  FindClose(find);
  return subfolders;
}

std::string WithTrailingBackslash(std::string folder) {
  size_t last = text::FindLastByte(folder, '\\');
  if (folder.empty() || last != folder.size() - 1) folder += '\\';
  return folder;
}

}  // namespace

void ScanFolder(const std::string& folder) {
  // Depth first without recursion, so no depth of folders can exhaust the stack: one
  // level per folder being walked, holding its subfolders still to visit.
  struct Level {
    std::string folder;
    std::vector<std::string> subfolders;
    size_t next = 0;
  };
  std::vector<Level> levels;
  ScanPacer pacer;
  auto enter = [&levels, &pacer](const std::string& path) {
    std::string f = WithTrailingBackslash(path);
    std::vector<std::string> subs = AddMatchingFiles(f, pacer);
    if (!ListStillThere()) subs.clear();
    levels.push_back({std::move(f), std::move(subs), 0});
  };
  enter(folder);
  while (!levels.empty()) {
    Level& top = levels.back();
    if (top.next < top.subfolders.size() && ListStillThere()) {
      std::string sub = top.folder + top.subfolders[top.next++];
      pacer.letMessagesIn();
      enter(sub);
    } else {
      // Each folder ends with the first row selected, the outermost one last.
      SetSelectedRow(0);
      levels.pop_back();
    }
  }
}
