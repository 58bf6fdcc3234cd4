/*
 * Paints the current BackgroundColor and FontColor globals onto the main and playlist windows'
 * controls. Each routine reads the global when called, so the global must hold the new value
 * first.
 */
#include "settings_window/color_painting.h"

#include "forms/main_window_form.h"
#include "forms/playlist_window_form.h"

void ApplyBackgroundColor() {
  MainWindow.setBackground(static_cast<COLORREF>(BackgroundColor));
  PlaylistWindow.setBackground(static_cast<COLORREF>(BackgroundColor));
  MainWindow.频谱画板.setBackgroundColor(static_cast<COLORREF>(BackgroundColor));
  PlaylistWindow.trackList.setBackgroundColor(static_cast<COLORREF>(BackgroundColor));
}

void ApplyFontColor() {
  // Read once, so all six controls get the same value.
  auto c = static_cast<COLORREF>(FontColor);
  MainWindow.playStateLabel.setTextColor(c);
  MainWindow.trackNumberLabel.setTextColor(c);
  MainWindow.titleLabel.setTextColor(c);
  MainWindow.elapsedTimeLabel.setTextColor(c);
  MainWindow.playModeLabel.setTextColor(c);
  PlaylistWindow.trackList.setTextColor(c);
}
