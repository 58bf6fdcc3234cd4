/*
 * Reads and changes the playlist straight from the playlist window's list control, whose cells
 * hold each row's Id, song name and path. The counter label pairs the row count with
 * CurrentTrackNumber.
 */
#include "playlist/playlist_model.h"

#include "app/main_window.h"
#include "playlist/playlist_window.h"

int CurrentTrackNumber = 0;

tk::ListView& PlaylistRows() { return PlaylistWindow.超级列表框1; }

int EntryCount() { return PlaylistRows().rowCount(); }

PlaylistEntry ReadEntry(int row) {
  tk::ListView& list = PlaylistRows();
  // An out-of-range index gives an entry with three empty strings.
  if (row < 0 || row >= list.rowCount()) return {};
  return {list.cell(row, PlaylistEntry::kIdColumn), list.cell(row, PlaylistEntry::kSongNameColumn),
          list.cell(row, PlaylistEntry::kPathColumn)};
}

int SelectedRow() { return PlaylistRows().selectedRow(); }

void SetSelectedRow(int row) { PlaylistRows().setSelectedRow(row); }

std::string CounterText() {
  // For example, 12 rows with track 3 last started gives "12/3".
  return std::to_string(EntryCount()) + "/" + std::to_string(CurrentTrackNumber);
}

void ShowCounterText() { MainWindow.透明标签4.setText(CounterText()); }

void RenumberEntries() {
  tk::ListView& list = PlaylistRows();
  int count = list.rowCount();
  for (int i = 1; i <= count; ++i) list.setCell(i - 1, PlaylistEntry::kIdColumn, std::to_string(i));
}

void RevealCurrentTrack() {
  // Converts the 1-based number to a row index, so a number of 0 gives -1, which deselects. The
  // scroll then uses whatever row ends up selected.
  SetSelectedRow(CurrentTrackNumber - 1);
  PlaylistRows().scrollIntoView(SelectedRow());
}
