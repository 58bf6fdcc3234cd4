// The playlist is the rows of the list `超级列表框1` in the playlist window: this is the
// row, the selection, the current track's number and the counter label's text.
#pragma once
#include <string>

#include "toolkit/list_view.h"

// One row, read out of the list when it is needed (the list itself is the only copy).
struct PlaylistEntry {
  static constexpr int kIdColumn = 0, kSongNameColumn = 1, kPathColumn = 2;
  std::string Id;        // 1-based position as decimal text
  std::string SongName;  // shown name
  std::string Path;      // what the track is played from
};

// The list control holding the rows.
tk::ListView& PlaylistRows();
int EntryCount();
// Empty cells for an index with no row.
PlaylistEntry ReadEntry(int row);

// The selection: the lowest selected row, or -1.
int SelectedRow();
// n >= 0 selects and focuses row n; an index with no row changes nothing; -1 (or less)
// deselects.
void SetSelectedRow(int row);

// 1-based number of the row whose track was last started; 0 at start.
extern int CurrentTrackNumber;

// Row count, "/", CurrentTrackNumber: the text of the main window's counter label.
std::string CounterText();
// Writes CounterText into the counter label `透明标签4`.
void ShowCounterText();

// Sets every row's Id to its 1-based position.
void RenumberEntries();

// Press on the counter label: select the current track's row (none when it is 0) and
// scroll it into view.
void RevealCurrentTrack();
