// What the playlist window does: plays a row on a double click or Enter, removes one on
// Delete, adds dropped files and folders, offers the "文件" menu, and keeps the main window
// above with it.
#pragma once

// Creates the window (hidden); start-up then places it under the main window.
void LoadPlaylistWindow();
