/*
 * Defines the three color globals with their start-up values, and repaints the windows from the
 * first two. Nothing here paints SpectrumColor.
 */
#include "settings_window/colors.h"

#include "app/main_window.h"
#include "playlist/playlist_window.h"

int32_t BackgroundColor = 3289650;
int32_t FontColor = 57472;
int32_t SpectrumColor = 57472;

void ApplyBackgroundColor() {
  MainWindow.setBackground(static_cast<COLORREF>(BackgroundColor));
  PlaylistWindow.setBackground(static_cast<COLORREF>(BackgroundColor));
  MainWindow.频谱画板.setBackgroundColor(static_cast<COLORREF>(BackgroundColor));
  PlaylistWindow.trackList.setBackgroundColor(static_cast<COLORREF>(BackgroundColor));
}

void ApplyFontColor() {
  // Converted once and shared by every control below.
  auto c = static_cast<COLORREF>(FontColor);
  MainWindow.playStateLabel.setTextColor(c);
  MainWindow.trackNumberLabel.setTextColor(c);
  MainWindow.titleLabel.setTextColor(c);
  MainWindow.elapsedTimeLabel.setTextColor(c);
  MainWindow.playModeLabel.setTextColor(c);
  PlaylistWindow.trackList.setTextColor(c);
}
