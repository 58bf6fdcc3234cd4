#include "playlist/saving_m3u8.h"

#include <windows.h>

#include <algorithm>
#include <new>
#include <string>
#include <string_view>

#include "playlist/playlist_import.h"
#include "state/playlist_rows.h"
#include "toolkit/common_dialogs.h"
#include "toolkit/message_loop.h"

namespace {

// Text in the system's code page as UTF-8.
std::string AnsiToUtf8(std::string_view ansi) {
  if (ansi.empty()) return std::string();
  const int size = static_cast<int>(ansi.size());
  int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, nullptr, 0);
  if (n <= 0) return std::string();
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, wide.data(), n);
  int m = WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
  if (m <= 0) return std::string();
  std::string utf8(static_cast<size_t>(m), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, utf8.data(), m, nullptr, nullptr);
  return utf8;
}

}  // namespace

bool WriteListAsM3u8(const std::string& path) {
  std::string text;
  try {
    text = playlist::kM3u8Header;
    const PlaylistRowList& list = PlaylistRows();
    for (int row = 0; row < list.rowCount(); ++row)
      playlist::AppendM3u8Entry(text, AnsiToUtf8(list.songName(row)), AnsiToUtf8(list.path(row)));
  } catch (const std::bad_alloc&) {
    return false;
  }
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  size_t done = 0;
  while (ok && done < text.size()) {
    DWORD n = 0;
    const DWORD want = static_cast<DWORD>(std::min<size_t>(text.size() - done, 1u << 24));
    ok = WriteFile(f, text.data() + done, want, &n, nullptr) && n == want;
    done += n;
  }
  ok = CloseHandle(f) && ok;
  if (!ok) DeleteFileA(path.c_str());
  return ok;
}

void SaveListAsM3u8() {
  if (EntryCount() == 0) return;
  char name[MAX_PATH * 2] = "播放列表.m3u8";
  OPENFILENAMEA record{};
  record.lStructSize = sizeof record;
  record.hwndOwner = GetActiveWindow();
  record.lpstrFilter = "M3U8 播放列表 (*.m3u8)\0*.m3u8\0";
  record.lpstrFile = name;
  record.nMaxFile = sizeof name;
  record.lpstrTitle = "保存播放列表";
  record.lpstrDefExt = "m3u8";
  record.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
  if (!tk::ShowSaveFileDialog(&record)) return;
  if (!WriteListAsM3u8(name))
    tk::ShowMessageBox("无法保存播放列表！", "保存失败", MB_OK | MB_ICONWARNING);
}
