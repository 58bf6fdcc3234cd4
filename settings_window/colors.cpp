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
  PlaylistWindow.超级列表框1.setBackgroundColour(static_cast<COLORREF>(BackgroundColor));
}

void ApplyFontColor() {
  auto c = static_cast<COLORREF>(FontColor);
  MainWindow.透明标签5.setTextColour(c);
  MainWindow.透明标签4.setTextColour(c);
  MainWindow.透明标签3.setTextColour(c);
  MainWindow.透明标签2.setTextColour(c);
  MainWindow.透明标签1.setTextColour(c);
  PlaylistWindow.超级列表框1.setTextColour(c);
}
