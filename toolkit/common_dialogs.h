// The system's open-file and color dialogs, from a library loaded the first time one is
// shown: most runs never show one, and loading it would cost every start.
#pragma once
#include <windows.h>
// After windows.h, whose types it uses.
#include <commdlg.h>

namespace tk {

// As GetOpenFileNameA, CommDlgExtendedError and ChooseColorA; FALSE (or
// CDERR_INITIALIZATION) when the library cannot be had.
BOOL ShowOpenFileDialog(OPENFILENAMEA* record);
// As GetSaveFileNameA.
BOOL ShowSaveFileDialog(OPENFILENAMEA* record);
DWORD LastDialogError();
BOOL ShowColorDialog(CHOOSECOLORA* record);

}  // namespace tk
