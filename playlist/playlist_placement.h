// The docked playlist window's place and visibility.
#pragma once

// Show / hide the docked playlist and remember the choice.
void ShowPlaylist();
void HidePlaylist();
// Start-up: shows the playlist window if it was showing last time.
void ShowStoredPlaylistWindow();
// Puts the playlist window flush under the main window.
void DockPlaylistWindow();
