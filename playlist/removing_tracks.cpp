#include "playlist/removing_tracks.h"

#include <windows.h>

#include "playback/track_counter.h"
#include "state/now_playing.h"
#include "state/paths.h"
#include "state/playlist_rows.h"
#include "toolkit/message_loop.h"

void RemoveSelectedEntry() {
  int s = SelectedRow();
  if (s == -1) {
    tk::ShowMessageBox("请选择要移出列表的项目！", "请选择项目", MB_OK | MB_ICONINFORMATION);
    return;
  }
  // Keep the row last started on the same track: its own row gone gives none, a row above
  // it moves it up by one, a row below leaves it.
  if (s == NowPlaying.row)
    NowPlaying.row = -1;
  else if (s < NowPlaying.row)
    --NowPlaying.row;
  PlaylistRows().deleteRow(s);
  // The row that moved up into the freed place is selected; none after the last row.
  SetSelectedRow(s);
  PlaylistRows().redrawIds();
  ShowCounterText();
}

void ClearPlaylist() {
  PlaylistRows().deleteAllRows();
  DeleteFileA(PlaylistFile.c_str());
}
