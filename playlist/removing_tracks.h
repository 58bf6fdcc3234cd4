// Taking rows out of the playlist.
#pragma once

// Menu item "删除选中" and the Delete key: removes the selected rows, keeps the current
// track's number pointing at the same track where it can and rewrites the counter label.
// With nothing selected it tells the user to select a row.
void RemoveSelectedEntry();
// Selected rows dragged onto row `target` of the list (the row count: below the last row):
// they move there in their order, above the target when dragged up, below it when dragged
// down; the current track stays the current track and the counter follows it.
void MoveSelectedRows(int target);
// Menu item "清空列表": deletes every row and the playlist file.
void ClearPlaylist();
