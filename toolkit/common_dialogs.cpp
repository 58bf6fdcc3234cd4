#include "toolkit/common_dialogs.h"

#include <cderr.h>

namespace tk {

namespace {

template <class Function>
Function Find(const char* name) {
  static HMODULE library = LoadLibraryA("comdlg32.dll");
  return library
             ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)))
             : nullptr;
}

}  // namespace

BOOL ShowOpenFileDialog(OPENFILENAMEA* record) {
  static auto show = Find<BOOL(WINAPI*)(OPENFILENAMEA*)>("GetOpenFileNameA");
  return show ? show(record) : FALSE;
}

BOOL ShowSaveFileDialog(OPENFILENAMEA* record) {
  static auto show = Find<BOOL(WINAPI*)(OPENFILENAMEA*)>("GetSaveFileNameA");
  return show ? show(record) : FALSE;
}

DWORD LastDialogError() {
  static auto error = Find<DWORD(WINAPI*)()>("CommDlgExtendedError");
  return error ? error() : CDERR_INITIALIZATION;
}

BOOL ShowColorDialog(CHOOSECOLORA* record) {
  static auto show = Find<BOOL(WINAPI*)(CHOOSECOLORA*)>("ChooseColorA");
  return show ? show(record) : FALSE;
}

}  // namespace tk
