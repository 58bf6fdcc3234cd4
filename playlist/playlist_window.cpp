#include "playlist/playlist_window.h"

#include "forms/main_window_form.h"
#include "forms/playlist_window_form.h"
#include "playback/play_control.h"
#include "playlist/adding_tracks.h"
#include "playlist/playlist_placement.h"
#include "playlist/removing_tracks.h"
#include "playlist/saving_m3u8.h"

namespace {

void ConnectPlaylistWindow() {
  PlaylistWindowForm& w = PlaylistWindow;
  // Drops anywhere on the window reach the same adding as drops on the main window.
  w.onCreated = [] { PlaylistWindow.enableFileDrop(AddDroppedPaths); };
  // The two windows stay together: focus here raises the main window too, without
  // taking the focus away.
  w.onGotFocus = [] { MainWindow.raiseWithoutActivating(); };
  // Closing it (Alt+F4 on it, WM_CLOSE from anyone) only hides it: the rows are the
  // playlist and must live until the exit saves them.
  w.onCloseRequested = HidePlaylist;
  w.trackList.onActivated = PlaySelected;
  w.trackList.onRightClick = [] { PlaylistWindow.文件.popupAtCursor(PlaylistWindow.handle()); };
  w.trackList.onRowsDropped = MoveSelectedRows;
  w.trackList.onKeyDown = [](int key) {
    if (key == VK_DELETE) RemoveSelectedEntry();
  };
  w.文件.addItem("添加歌曲", AddSongsFromDialog);
  w.文件.addItem("添加目录", AddFolderFromDialog);
  w.文件.addItem("-");
  w.文件.addItem("删除选中", RemoveSelectedEntry);
  w.文件.addItem("清空列表", ClearPlaylist);
  w.文件.addItem("-");
  w.文件.addItem("保存为M3U8", SaveListAsM3u8);
}

}  // namespace

void LoadPlaylistWindow() {
  // The window may be made again (after a destroy); its handlers and menu are set once.
  static bool connected = false;
  if (!connected) {
    ConnectPlaylistWindow();
    connected = true;
  }
  PlaylistWindow.load();
}
