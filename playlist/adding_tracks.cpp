#include "playlist/adding_tracks.h"

#include <windows.h>

#include <new>
#include <string>

#include "playback/play_control.h"
#include "playlist/folder_dialog.h"
#include "playlist/folder_scan.h"
#include "playlist/open_music_dialog.h"
#include "playlist/path_text.h"
#include "playlist/playlist_import.h"
#include "playlist/song_titles.h"
#include "state/now_playing.h"
#include "state/playlist_rows.h"
#include "text/ansi_text.h"
#include "text/code_page.h"
#include "text/utf8.h"

void AddSongsFromDialog() {
  int first = EntryCount();
  std::vector<std::string> chosen =
      ChooseMusicFiles(nullptr, "打开音乐文件", kMusicFilter, nullptr);
  // The list control learns the new row count once: told at every row, it takes time that
  // grows with the square of the rows chosen.
  PlaylistRows().setRedraw(false);
  // The chosen paths stay a list: a file name may itself contain ";".
  for (const std::string& path : chosen)
    if (!AddImportedPlaylist(path)) AppendTrack(playlist::FileNamePart(path), path);
  PlaylistRows().setRedraw(true);
  playlist::ReadTitlesOfRows(first, EntryCount() - first);
}

void AddFolderFromDialog() {
  std::string folder = BrowseForFolder("选择文件夹:");
  if (!folder.empty()) ScanFolder(folder);
}

void AddDroppedPaths(const std::string& text) {
  // Even looking at what a path is may wait on a slow drive: the scanner's thread does it,
  // in the dropped order (a playlist of another program among them is read here when its
  // turn comes).
  playlist::AddDroppedPathsInOrder(playlist::SplitDroppedPaths(text));
}

int FindEntryContaining(const std::string& text) {
  const PlaylistRowList& list = PlaylistRows();
  int count = list.rowCount();
  for (int row = 0; row < count; ++row)
    if (text::ContainsIgnoringCase(list.path(row), text, text::kSingleByteLeadBytes)) return row;
  return -1;
}

void InsertTrackAtTop(const std::string& path) {
  if (PlaylistRows().insertRow(0, playlist::FileNamePart(path), path) < 0) return;
  // The row last started moved down with the rest: the next and previous rows, and a track
  // queued to follow it, are counted from where it is now.
  if (NowPlaying.row >= 0) ++NowPlaying.row;
  PlaylistRows().redrawIds();
  playlist::ReadTitlesOfRows(0, 1);
}

void OpenOutsidePath(const std::string& path, const std::string& searchText) {
  // A playlist given to open: its entries join the list, and the first of them plays.
  const int before = EntryCount();
  if (AddImportedPlaylist(path)) {
    if (EntryCount() > before) Play(before);
    return;
  }
  int row = FindEntryContaining(searchText);
  if (row < 0) {
    InsertTrackAtTop(path);
    row = 0;
  }
  Play(row);
}

namespace {

// Large enough for any real playlist; a larger file is taken for no playlist at all.
constexpr LONGLONG kMaxImportBytes = 64LL << 20;

// The whole file, or false when it cannot be read whole.
bool ReadSmallFile(const std::string& path, std::string& bytes) {
  HANDLE f = CreateFileW(text::Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  bool ok = GetFileSizeEx(f, &size) && size.QuadPart <= kMaxImportBytes;
  if (ok) {
    try {
      bytes.resize(static_cast<size_t>(size.QuadPart));
    } catch (const std::bad_alloc&) {
      ok = false;
    }
  }
  DWORD got = 0;
  if (ok && !bytes.empty())
    ok = ReadFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) &&
         got == bytes.size();
  CloseHandle(f);
  return ok;
}

// An entry as the program's text: UTF-8 in an M3U8 file or one with a byte-order mark (bytes
// that are not UTF-8 become U+FFFD), else the system's code page, as other programs write
// M3U and PLS files.
std::string EntryText(const std::string& entry, bool utf8) {
  return utf8 ? text::Utf8(text::Utf16(entry)) : text::FromCodePage(entry, text::kSystemCodePage);
}

}  // namespace

bool AddImportedPlaylist(const std::string& path) {
  const playlist::ImportKind kind = playlist::ImportKindOf(path);
  if (kind == playlist::ImportKind::None) return false;
  std::string bytes;
  // A playlist that cannot be read (missing, a folder, too large) is added as the row it
  // names, as any other dropped path: it shows and cannot be played.
  if (!ReadSmallFile(path, bytes)) return false;
  const size_t slash = path.rfind('\\');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
  const int first = EntryCount();
  try {
    const playlist::ImportedEntries read = playlist::ReadImportedPlaylist(bytes, kind);
    for (const std::string& entry : read.entries) {
      const std::string name = EntryText(entry, read.utf8);
      if (name.empty()) continue;
      const std::string resolved = playlist::ResolveEntryPath(name, folder);
      // As if dropped: a folder is scanned, anything else becomes a row, there or not.
      DWORD attributes = GetFileAttributesW(text::Wide(resolved).c_str());
      if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        ScanFolder(resolved);
      else
        AppendTrack(playlist::FileNamePart(resolved), resolved);
    }
  } catch (const std::bad_alloc&) {
    // The rows added so far stay.
  }
  playlist::ReadTitlesOfRows(first, EntryCount() - first);
  return true;
}

bool StopAddingTracks() {
  // The scan first: the rows it found join the list before the titles stop.
  bool scanIdle = playlist::StopScanning();
  bool titlesIdle = playlist::StopReadingTitles();
  return scanIdle && titlesIdle;
}
