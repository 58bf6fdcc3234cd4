#include "forms/playlist_window_form.h"

#include "state/colors.h"
#include "state/playlist_rows.h"

PlaylistWindowForm PlaylistWindow;

void PlaylistWindowForm::load() {
  tk::FormSpec spec;
  spec.left = 50;
  spec.top = 50;
  spec.width = kWidth;
  spec.height = kHeight;
  spec.caption = "播放列表";
  spec.frame = tk::FrameStyle::None;
  spec.taskbarButton = false;
  spec.background = BackgroundColor;
  tk::Form::load(spec, false);
}

void PlaylistWindowForm::buildControls() {
  // The list is wider than the window: its vertical scroll bar, the right-most 17 pixels,
  // lies outside, and the path column has no width.
  trackList.create(*this, tk::ControlSpec{0, 0, 317, 164, ""},
                   {{"ID", 28}, {"歌曲名", 270}, {"路径", 0}});
  // The list shows the playlist's rows, which live in memory beside it.
  PlaylistRows().attachView(&trackList);
  trackList.cellText = [](int row, int column) { return PlaylistRows().cellForView(row, column); };
  trackList.setRowCount(PlaylistRows().rowCount());
  // Typing finds a song by its name, not by its number.
  trackList.findColumn = PlaylistEntry::kSongNameColumn;
  文件.setTitle("文件");
}
