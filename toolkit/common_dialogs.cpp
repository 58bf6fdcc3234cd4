/*
 * Looks up each common-dialog function in comdlg32.dll on its first call and keeps the pointer in
 * a function-local static. If the library or the export is missing, each wrapper returns FALSE or
 * CDERR_INITIALIZATION.
 */
#include "toolkit/common_dialogs.h"

#include <cderr.h>

namespace tk {

namespace {

template <class Function>
Function Find(const char* name) {
  // The library is loaded once per process and never freed. A failed load is kept as null and not
  // retried.
  static HMODULE library = LoadLibraryW(L"comdlg32.dll");
  return library
             ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)))
             : nullptr;
}

}  // namespace

BOOL ShowOpenFileDialog(OPENFILENAMEW* record) {
  static auto show = Find<BOOL(WINAPI*)(OPENFILENAMEW*)>("GetOpenFileNameW");
  return show ? show(record) : FALSE;
}

BOOL ShowSaveFileDialog(OPENFILENAMEW* record) {
  static auto show = Find<BOOL(WINAPI*)(OPENFILENAMEW*)>("GetSaveFileNameW");
  return show ? show(record) : FALSE;
}

DWORD LastDialogError() {
  static auto error = Find<DWORD(WINAPI*)()>("CommDlgExtendedError");
  return error ? error() : CDERR_INITIALIZATION;
}

BOOL ShowColorDialog(CHOOSECOLORW* record) {
  static auto show = Find<BOOL(WINAPI*)(CHOOSECOLORW*)>("ChooseColorW");
  return show ? show(record) : FALSE;
}

}  // namespace tk
