#include "playlist/playlist_storage.h"

#include <windows.h>

#include <algorithm>
#include <new>
#include <string>

#include "playlist/playlist_file.h"
#include "playlist/whole_file.h"
#include "state/paths.h"
#include "state/playlist_rows.h"
#include "text/code_page.h"
#include "text/lead_bytes.h"
#include "text/utf8.h"

namespace {

// Larger files are taken for unreadable: the list could not hold them anyway, and the
// file itself is kept, since such a load is incomplete and the exit then saves nothing.
constexpr LONGLONG kMaxPlaylistBytes = 512LL << 20;

bool loadIncomplete = false;

// The whole file, or nothing. `complete` is false when the file is there with bytes that
// could not all be read (it cannot be opened, too large, a read error, no memory for them).
std::string ReadWholeFile(const std::string& path, bool& complete) {
  complete = true;
  std::string bytes;
  std::wstring widePath;
  try {
    widePath = text::Wide(path);
  } catch (const std::bad_alloc&) {
    complete = false;  // the file may hold rows; without memory none are read
    return bytes;
  }
  HANDLE f = CreateFileW(widePath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (f == INVALID_HANDLE_VALUE) {
    // Only a file that is not there is no playlist. One that is there but cannot be opened
    // (another program holds it without sharing, access is denied) holds rows unread.
    const DWORD error = GetLastError();
    complete = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return bytes;
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(f, &size) || size.QuadPart > kMaxPlaylistBytes) {
    complete = false;
  } else if (size.QuadPart > 0) {
    try {
      bytes.resize(static_cast<size_t>(size.QuadPart));
    } catch (const std::bad_alloc&) {
      complete = false;
    }
    size_t got = 0;
    while (got < bytes.size()) {
      DWORD n = 0;
      DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - got, 1u << 24));
      if (!ReadFile(f, bytes.data() + got, want, &n, nullptr) || n == 0) break;
      got += n;
    }
    if (got < bytes.size()) complete = false;
    bytes.resize(got);
  }
  CloseHandle(f);
  return bytes;
}

}  // namespace

void LoadPlaylist() {
  bool complete = true;
  std::string bytes = ReadWholeFile(PlaylistFile, complete);
  loadIncomplete = !complete;
  // Lines are found the same way in either form of the file: this counts the rows.
  int lines = 0;
  playlist::ParsePlaylistText(bytes, [&](std::string_view, std::string_view) { ++lines; });
  if (lines == 0) return;
  PlaylistRowList& list = PlaylistRows();
  list.reserve(list.rowCount() + lines);
  // The list control learns the new row count once, at the end.
  list.setRedraw(false);
  try {
    playlist::ReadPlaylistFile(bytes, text::SystemCodePage(), text::AnsiLeadBytes(),
                               [&](std::string_view name, std::string_view path) {
                                 // Once a row is missing, the rows after it are left out too: the
                                 // list stays a beginning of the file rather than the file with
                                 // holes.
                                 if (!loadIncomplete && list.appendRow(name, path) < 0)
                                   loadIncomplete = true;
                               });
  } catch (const std::bad_alloc&) {
    loadIncomplete = true;
  }
  list.setRedraw(true);
  SetSelectedRow(0);
}

void SavePlaylist() {
  const PlaylistRowList& list = PlaylistRows();
  int count = list.rowCount();
  // A list that never held the whole file would write a shorter one over it.
  if (count == 0 || loadIncomplete) return;
  // In the system's code page when it holds every row, as older copies read it.
  const std::string bytes = playlist::WritePlaylistFile(
      static_cast<size_t>(count),
      [&](size_t row) {
        const int i = static_cast<int>(row);
        return playlist::RowText{list.songName(i), list.path(i)};
      },
      text::SystemCodePage(), text::AnsiLeadBytes());
  // Written whole beside the old file, then moved over it in one step.
  std::string fresh = PlaylistFile + ".new";
  if (!playlist::WriteWholeFile(fresh, bytes) ||
      !MoveFileExW(text::Wide(fresh).c_str(), text::Wide(PlaylistFile).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(text::Wide(fresh).c_str());
  }
}
