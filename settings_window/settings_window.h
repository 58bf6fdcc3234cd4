// What the settings window does: a color picked there is painted, stored and shown at
// once; "恢复默认" brings the three default colors back.
#pragma once

// Loads the window non-modally and shows it; brings an open one forward instead.
void OpenSettingsWindow();
// The swatches show the three current colors (the pickers are left as they are).
void ShowCurrentColors();
