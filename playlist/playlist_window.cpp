#include "playlist/playlist_window.h"

#include "app/main_window.h"
#include "playback/play_control.h"
#include "playlist/adding_tracks.h"
#include "playlist/playlist_model.h"
#include "playlist/removing_tracks.h"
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
  // Drops anywhere on the window reach the same adding as drops on the main window.
  PlaylistWindow.onCreated = [] { PlaylistWindow.enableFileDrop(AddDroppedPaths); };
  // The two windows stay together: focus here raises the main window too, without
  // taking the focus away.
  PlaylistWindow.onGotFocus = [] { MainWindow.raiseWithoutActivating(); };
  PlaylistWindow.load(spec, false);
}

void PlaylistWindowForm::buildControls() {
  // The list is wider than the window: its vertical scroll bar, the right-most 17 pixels,
  // lies outside, and the path column has no width.
  trackList.create(*this, tk::ControlSpec{0, 0, 317, 164, ""},
                   {{"ID", 28}, {"歌曲名", 270}, {"路径", 0}});
  // The list shows the playlist's rows, which live in memory beside it.
  trackList.cellText = [](int row, int column) { return PlaylistRows().cellForView(row, column); };
  trackList.setRowCount(PlaylistRows().rowCount());
  trackList.onActivated = PlaySelected;
  trackList.onRightClick = [this] { 文件.popupAtCursor(handle()); };
  trackList.onKeyDown = [](int key) {
    if (key == VK_DELETE) RemoveSelectedEntry();
  };

  文件.setTitle("文件");
  文件.addItem("添加歌曲", AddSongsFromDialog);
  文件.addItem("添加目录", AddFolderFromDialog);
  文件.addItem("-");
  文件.addItem("删除选中", RemoveSelectedEntry);
  文件.addItem("清空列表", ClearPlaylist);
}
