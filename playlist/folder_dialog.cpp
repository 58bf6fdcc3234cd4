/*
 * Shows the shell's folder picker, owned by the main window when it exists, and turns the chosen
 * item list into a UTF-8 path.
 */
#include "playlist/folder_dialog.h"

#include <windows.h>

#include <shlobj.h>

#include "forms/main_window_form.h"
#include "text/utf8.h"

std::string BrowseForFolder(const std::string& prompt) {
  wchar_t display[MAX_PATH] = {};
  const std::wstring title = text::Wide(prompt);
  BROWSEINFOW info{};
  info.hwndOwner = MainWindow.exists() ? MainWindow.handle() : nullptr;
  info.pszDisplayName = display;
  info.lpszTitle = title.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_EDITBOX;
  PIDLIST_ABSOLUTE item = SHBrowseForFolderW(&info);
  if (!item) return {};
  wchar_t path[MAX_PATH] = {};
  bool ok = SHGetPathFromIDListW(item, path);
  // The item list is freed whether or not it had a file-system path.
  CoTaskMemFree(item);
  return ok ? text::Utf8(path) : std::string();
}
