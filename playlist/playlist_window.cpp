#include "playlist/playlist_window.h"

#include "settings_window/colors.h"

PlaylistWindowForm PlaylistWindow;

void LoadPlaylistWindow() {
  tk::FormSpec spec;
  spec.left = 50;
  spec.top = 50;
  spec.width = PlaylistWindowForm::kWidth;
  spec.height = PlaylistWindowForm::kHeight;
  spec.caption = "播放列表";
  spec.frame = tk::FrameStyle::None;
  spec.taskbarButton = false;
  spec.background = BackgroundColor;
  PlaylistWindow.load(spec, false);
}

void PlaylistWindowForm::buildControls() {}
