#include "playlist/adding_tracks.h"

#include <windows.h>

#include "playback/play_control.h"
#include "playlist/folder_dialog.h"
#include "playlist/folder_scan.h"
#include "playlist/open_music_dialog.h"
#include "playlist/path_text.h"
#include "state/playlist_rows.h"
#include "text/ansi_text.h"

void AddSongsFromDialog() {
  // The chosen paths stay a list: a file name may itself contain ";".
  for (const std::string& path : ChooseMusicFiles(nullptr, "打开音乐文件", kMusicFilter, nullptr))
    AppendTrack(playlist::FileNamePart(path), path);
}

void AddFolderFromDialog() {
  std::string folder = BrowseForFolder("选择文件夹:");
  if (!folder.empty()) ScanFolder(folder);
}

void AddDroppedPaths(const std::string& text) {
  for (const std::string& path : playlist::SplitDroppedPaths(text)) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
      ScanFolder(path);
    else
      AppendTrack(playlist::FileNamePart(path), path);
  }
}

int FindEntryContaining(const std::string& text) {
  const PlaylistRowList& list = PlaylistRows();
  int count = list.rowCount();
  for (int row = 0; row < count; ++row)
    if (text::ContainsIgnoringCase(list.path(row), text)) return row;
  return -1;
}

void InsertTrackAtTop(const std::string& path) {
  if (PlaylistRows().insertRow(0, playlist::FileNamePart(path), path) < 0) return;
  PlaylistRows().redrawIds();
}

void OpenOutsidePath(const std::string& path, const std::string& searchText) {
  int row = FindEntryContaining(searchText);
  if (row < 0) {
    InsertTrackAtTop(path);
    row = 0;
  }
  Play(row);
}
