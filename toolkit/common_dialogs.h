// The system's open-file and color dialogs, from a library loaded the first time one is
// shown: most runs never show one, and loading it would cost every start.
#pragma once
#include <windows.h>
// After windows.h, whose types it uses.
#include <commdlg.h>

namespace tk {

// As GetOpenFileNameW, CommDlgExtendedError and ChooseColorW; FALSE (or
// CDERR_INITIALIZATION) when the library cannot be had.
BOOL ShowOpenFileDialog(OPENFILENAMEW* record);
// As GetSaveFileNameW.
BOOL ShowSaveFileDialog(OPENFILENAMEW* record);
DWORD LastDialogError();
BOOL ShowColorDialog(CHOOSECOLORW* record);

}  // namespace tk
