#include "playlist/folder_dialog.h"

#include <windows.h>

#include <shlobj.h>

#include "forms/main_window_form.h"

std::string BrowseForFolder(const std::string& prompt) {
  char display[MAX_PATH] = {};
  BROWSEINFOA info{};
  info.hwndOwner = MainWindow.exists() ? MainWindow.handle() : nullptr;
  info.pszDisplayName = display;
  info.lpszTitle = prompt.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_EDITBOX;
  PIDLIST_ABSOLUTE item = SHBrowseForFolderA(&info);
  if (!item) return {};
  char path[MAX_PATH] = {};
  bool ok = SHGetPathFromIDListA(item, path);
  CoTaskMemFree(item);
  return ok ? std::string(path) : std::string();
}
