/*
 * Shows, hides and places the playlist window relative to the main window. Showing or hiding also
 * swaps which of the main window's two playlist buttons is visible and stores the choice in
 * settings. At start-up, only a stored "shown" state is applied.
 */
#include "playlist/playlist_placement.h"

#include "forms/main_window_form.h"
#include "forms/playlist_window_form.h"
#include "state/settings.h"

namespace {

// The window, and of the main window's pair of buttons the one that does the opposite.
void ShowPlaylistWindow(bool shown) {
  PlaylistWindow.show(shown);
  tk::Button& offered = shown ? MainWindow.hidePlaylistButton : MainWindow.showPlaylistButton;
  tk::Button& other = shown ? MainWindow.showPlaylistButton : MainWindow.hidePlaylistButton;
  offered.show();
  other.hide();
}

}  // namespace

void ShowPlaylist() {
  ShowPlaylistWindow(true);
  state::SetPlaylistShown(true);
}

void HidePlaylist() {
  ShowPlaylistWindow(false);
  state::SetPlaylistShown(false);
}

void ShowStoredPlaylistWindow() {
  if (state::PlaylistShown()) ShowPlaylistWindow(true);
}

void DockPlaylistWindow() {
  if (!PlaylistWindow.exists() || !MainWindow.exists()) return;
  // Same left edge as the main window, with its top edge at the main window's bottom, found from
  // the form's fixed height.
  PlaylistWindow.moveTo(MainWindow.left(), MainWindow.top() + MainWindowForm::kHeight);
}
