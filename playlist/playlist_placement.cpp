#include "playlist/playlist_placement.h"

#include "forms/main_window_form.h"
#include "forms/playlist_window_form.h"
#include "state/settings_store.h"
#include "state/settings_values.h"

void ShowPlaylist() {
  PlaylistWindow.show();
  MainWindow.hidePlaylistButton.show();
  MainWindow.showPlaylistButton.hide();
  state::WriteSetting(state::kKeyShowPlaylist, state::kShowPlaylistYes);
}

void HidePlaylist() {
  PlaylistWindow.hide();
  MainWindow.showPlaylistButton.show();
  MainWindow.hidePlaylistButton.hide();
  state::WriteSetting(state::kKeyShowPlaylist, state::kShowPlaylistNo);
}

void DockPlaylistWindow() {
  if (!PlaylistWindow.exists() || !MainWindow.exists()) return;
  PlaylistWindow.moveTo(MainWindow.left(), MainWindow.top() + MainWindowForm::kHeight);
}
