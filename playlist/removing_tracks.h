// Taking rows out of the playlist.
#pragma once

// Menu item "删除选中" and the Delete key: removes the selected row, keeps the current
// track's number pointing at the same row where it can and rewrites the counter label.
// With nothing selected it tells the user to select a row.
void RemoveSelectedEntry();
// Menu item "清空列表": deletes every row and the playlist file.
void ClearPlaylist();
