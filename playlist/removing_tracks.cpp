#include "playlist/removing_tracks.h"

#include <windows.h>

#include <vector>

#include "playback/track_counter.h"
#include "playlist/row_moves.h"
#include "playlist/song_titles.h"
#include "state/now_playing.h"
#include "state/paths.h"
#include "state/playlist_rows.h"
#include "text/utf8.h"
#include "toolkit/message_loop.h"

void RemoveSelectedEntry() {
  const std::vector<int> rows = playlist::ValidRows(PlaylistRows().selectedRows(), EntryCount());
  if (rows.empty()) {
    tk::ShowMessageBox("请选择要移出列表的项目！", "请选择项目", MB_OK | MB_ICONINFORMATION);
    return;
  }
  // Keep the row last started on the same track: its own row gone gives none, rows above
  // it move it up, rows below leave it.
  NowPlaying.row = playlist::RowAfterRemoval(NowPlaying.row, rows);
  PlaylistRows().deleteRows(rows);
  // The row that moved up into the first freed place is selected; none after the last row.
  SetSelectedRow(rows.front());
  PlaylistRows().redrawIds();
  ShowCounterText();
}

void MoveSelectedRows(int target) {
  const int count = EntryCount();
  const std::vector<int> moved = playlist::ValidRows(PlaylistRows().selectedRows(), count);
  if (moved.empty() || target < 0) return;
  // Dragged down, they land below the row let go on; dragged up, above it.
  const int before = target > moved.back() && target < count ? target + 1 : target;
  const std::vector<int> order = playlist::OrderAfterMove(count, moved, before);
  NowPlaying.row = playlist::NewIndexOf(order, NowPlaying.row);
  PlaylistRows().reorder(order);
  std::vector<int> selected;
  for (int row : moved) selected.push_back(playlist::NewIndexOf(order, row));
  PlaylistRows().selectRows(selected);
  ShowCounterText();
}

void ClearPlaylist() {
  PlaylistRows().deleteAllRows();
  // Their rows are gone: reading their tags would be work for nothing.
  playlist::ForgetQueuedTitles();
  DeleteFileW(text::Wide(PlaylistFile).c_str());
}
