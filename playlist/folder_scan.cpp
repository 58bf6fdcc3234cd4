#include "playlist/folder_scan.h"

#include <windows.h>

#include <vector>

#include "playlist/adding_tracks.h"
#include "playlist/audio_name_pattern.h"
#include "playlist/playlist_model.h"
#include "text/ansi_text.h"
#include "toolkit/message_loop.h"

namespace {

bool IsDotEntry(const char* name) {
  return (name[0] == '.' && name[1] == '\0') ||
         (name[0] == '.' && name[1] == '.' && name[2] == '\0');
}

// While a scan hands control to the message loop the program may end; the scan stops
// then instead of writing to a list that is gone.
bool ListStillThere() { return IsWindow(PlaylistRows().handle()) != FALSE; }

// Appends the folder's matching files in listing order. Every file is considered, whatever
// its attributes: a file without the archive attribute is as much a track as any other.
void AddMatchingFiles(const std::string& folder) {
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA((folder + "*.*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    tk::ProcessPendingMessages();
    if (!ListStillThere()) break;
    if (!IsDotEntry(entry.cFileName) && playlist::MatchesAudioNamePattern(entry.cFileName))
      AppendTrack(folder + entry.cFileName, entry.cFileName);
  } while (FindNextFileA(find, &entry));
  FindClose(find);
}

// The folder's subfolders in listing order, without links to other folders (a junction
// or symbolic link may point back up the tree).
std::vector<std::string> Subfolders(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileExA((folder + "*.*").c_str(), FindExInfoStandard, &entry,
                                 FindExSearchLimitToDirectories, nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
        !(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && !IsDotEntry(entry.cFileName))
      names.emplace_back(entry.cFileName);
  } while (FindNextFileA(find, &entry));
  FindClose(find);
  return names;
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
  auto enter = [&levels](const std::string& path) {
    std::string f = WithTrailingBackslash(path);
    AddMatchingFiles(f);
    std::vector<std::string> subs = ListStillThere() ? Subfolders(f) : std::vector<std::string>();
    levels.push_back({std::move(f), std::move(subs), 0});
  };
  enter(folder);
  while (!levels.empty()) {
    Level& top = levels.back();
    if (top.next < top.subfolders.size() && ListStillThere()) {
      std::string sub = top.folder + top.subfolders[top.next++];
      tk::ProcessPendingMessages();
      enter(sub);
    } else {
      // Each folder ends with the first row selected, the outermost one last.
      SetSelectedRow(0);
      levels.pop_back();
    }
  }
}
