/*
 * Wires the main window's events and controls to the features that handle them. It also calls the
 * playback, key and tray connect functions so each one installs its own handlers. program.cpp
 * calls it before MainWindow.load, so every handler is already in place when the window's first
 * events arrive.
 */
#include "app/main_window_events.h"

#include "app/keyboard.h"
#include "app/start_sequence.h"
#include "app/tray.h"
#include "forms/main_window_form.h"
#include "forms/playlist_window_form.h"
#include "playback/playback_controls.h"
#include "playlist/playlist_placement.h"
#include "settings_window/settings_window.h"
#include "spectrum/spectrum_tick.h"
#include "state/playlist_rows.h"

void ConnectMainWindow() {
  MainWindowForm& w = MainWindow;
  w.onMoved = DockPlaylistWindow;
  w.onGotFocus = [] { PlaylistWindow.raiseWithoutActivating(); };
  w.onRightButtonUp = [] { MainWindow.其他.popupAtCursor(MainWindow.handle()); };
  // Every way the system closes the window is the close button's way out.
  w.onCloseRequested = SaveAndExit;
  w.onSessionEnding = SaveBeforeSessionEnd;
  w.onSessionEnd = SaveAndExit;

  w.其他.addItem("设置选项", OpenSettingsWindow);
  // The close button ends in the same SaveAndExit as every system close, so all ways out save
  // alike.
  w.closeButton.onClick = SaveAndExit;
  w.showPlaylistButton.onClick = ShowPlaylist;
  w.hidePlaylistButton.onClick = HidePlaylist;
  w.trackNumberLabel.onLeftButtonDown = RevealCurrentTrack;
  ConnectPlaybackControls();
  ConnectKeys();
  ConnectTray();  // the minimise button, the icon's menu, the tip
  w.spectrumTimer.onTick = SpectrumTick;
}
