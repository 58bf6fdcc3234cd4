// The docked playlist window's place and visibility.
#pragma once

// Show / hide the docked playlist and remember the choice.
void ShowPlaylist();
void HidePlaylist();
// Puts the playlist window flush under the main window.
void DockPlaylistWindow();
