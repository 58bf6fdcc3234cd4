/*
 * Builds the whole playlist as M3U8 text in memory, then writes it to disk in one call.
 * SaveListAsM3u8 puts a save dialog in front of WriteListAsM3u8 and reports a failed write with a
 * message box.
 */
#include "playlist/saving_m3u8.h"

#include <windows.h>

#include <new>
#include <string>
#include <string_view>

#include "playlist/playlist_import.h"
#include "playlist/whole_file.h"
#include "state/playlist_rows.h"
#include "text/utf8.h"
#include "toolkit/common_dialogs.h"
#include "toolkit/message_loop.h"

bool WriteListAsM3u8(const std::string& path) {
  std::string bytes;
  // The text is complete before the file is touched, so running out of memory returns false with
  // no file created or replaced.
  try {
    bytes = playlist::kM3u8Header;
    const PlaylistRowList& list = PlaylistRows();
    // The rows are UTF-8 already, every character of them.
    for (int row = 0; row < list.rowCount(); ++row)
      playlist::AppendM3u8Entry(bytes, list.songName(row), list.path(row));
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (playlist::WriteWholeFile(path, bytes)) return true;
  // WriteWholeFile leaves partly written bytes behind, so the file is removed here rather than
  // kept half-written.
  DeleteFileW(text::Wide(path).c_str());
  return false;
}

void SaveListAsM3u8() {
  if (EntryCount() == 0) return;
  // The buffer holds twice MAX_PATH wide characters, the same count given as nMaxFile below.
  wchar_t name[MAX_PATH * 2] = L"播放列表.m3u8";
  OPENFILENAMEW record{};
  record.lStructSize = sizeof record;
  record.hwndOwner = GetActiveWindow();
  record.lpstrFilter = L"M3U8 播放列表 (*.m3u8)\0*.m3u8\0";
  record.lpstrFile = name;
  record.nMaxFile = MAX_PATH * 2;
  record.lpstrTitle = L"保存播放列表";
  record.lpstrDefExt = L"m3u8";
  record.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
  if (!tk::ShowSaveFileDialog(&record)) return;
  if (!WriteListAsM3u8(text::Utf8(name)))
    tk::ShowMessageBox("无法保存播放列表！", "保存失败", MB_OK | MB_ICONWARNING);
}
