#include "settings_window/colors.h"

#include "app/main_window.h"
#include "playlist/playlist_window.h"

int32_t BackgroundColor = 3289650;
int32_t FontColor = 57472;
int32_t SpectrumColor = 57472;

void ApplyBackgroundColor() {
  MainWindow.setBackground(static_cast<COLORREF>(BackgroundColor));
  PlaylistWindow.setBackground(static_cast<COLORREF>(BackgroundColor));
  MainWindow.频谱画板.setBackgroundColour(static_cast<COLORREF>(BackgroundColor));
  // The list's background and text background join here with the playlist's list.
}

void ApplyFontColor() {
  auto c = static_cast<COLORREF>(FontColor);
  MainWindow.透明标签5.setTextColour(c);
  MainWindow.透明标签4.setTextColour(c);
  MainWindow.透明标签3.setTextColour(c);
  MainWindow.透明标签2.setTextColour(c);
  MainWindow.透明标签1.setTextColour(c);
  // The list's text colour joins here with the playlist's list.
}
