// The playlist: its rows in play order, the selection (the list's, the playlist's cursor)
// and the counter label's text. The rows live here, in memory;
// the list `trackList` of the playlist window shows them and keeps the selection.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "state/row_key.h"
#include "toolkit/list_view.h"

// One row, as read out of the playlist.
struct PlaylistEntry {
  static constexpr int kIdColumn = 0, kSongNameColumn = 1, kPathColumn = 2;
  std::string Id;        // 1-based position as decimal text
  std::string SongName;  // shown name
  std::string Path;      // what the track is played from
};

// The rows, with the operations the list control offers on them. A row's Id is always its
// 1-based position, so no renumbering is ever stored.
class PlaylistRowList {
 public:
  int rowCount() const { return static_cast<int>(rows_.size()); }
  // Both return the new row's index, or -1 when there was no memory for it.
  int appendRow(std::string_view songName, std::string_view path);
  int insertRow(int index, std::string_view songName, std::string_view path);
  void deleteRow(int index);
  // Rows given lowest first, each once, all listed.
  void deleteRows(const std::vector<int>& rows);
  // The rows put in the order given (entry i: the old index of the row now at i, every
  // row once); the view shows them anew.
  void reorder(const std::vector<int>& order);
  void deleteAllRows();
  // Room for that many rows in all, made once instead of growing step by step.
  void reserve(int rows);

  // Empty for an index with no row.
  std::string_view songName(int row) const;
  std::string_view path(int row) const;
  std::string cell(int row, int column) const;
  // kNoRowKey for an index with no row.
  RowKey key(int row) const;
  // The row that has the key, or -1 when it is gone.
  int rowOfKey(RowKey key) const;
  // Renames a row without drawing it; redrawVisibleRows shows a batch of renamed rows.
  void setSongName(int row, std::string_view name);
  void redrawVisibleRows();
  // The Id column follows the position and cannot be written.
  void setCell(int row, int column, std::string_view text);

  int selectedRow() const;
  std::vector<int> selectedRows() const;
  void setSelectedRow(int row);
  void selectRows(const std::vector<int>& rows);
  void scrollIntoView(int row);

  // While off, rows added at the end reach the list control only when it is turned on
  // again (or the selection is used): a long scan does not make the control follow
  // every single row.
  void setRedraw(bool on);
  // A row's Id is its 1-based position and is never stored: after rows moved, this only
  // redraws the Id column on screen.
  void redrawIds();

  // The list control that shows the rows and holds the selection; until one is attached
  // (before the playlist window is made) the rows have no selection and nothing is shown.
  void attachView(tk::ListView* view) { view_ = view; }
  // The list control showing the rows, or null before the window is made.
  HWND handle() const;
  // Text of a cell as the list control asks for it.
  std::string_view cellForView(int row, int column);

 private:
  struct Row {
    std::string text;  // song name, then path
    uint32_t nameLength = 0;
    RowKey key = 0;
  };
  // Brings the control's row count up to date.
  void syncView();
  tk::ListView& view() const;
  tk::ListView* view_ = nullptr;
  std::vector<Row> rows_;
  // Keys rise from the first row to the last as long as rows are only added at either end
  // and none is moved, so a key is found by halving; once rows are out of that order (a row
  // put in between, rows dragged) a table from key to row, made again after each change,
  // finds it.
  RowKey nextAtEnd_ = 1, nextAtTop_ = 0;
  bool keysInOrder_ = true;
  mutable std::unordered_map<RowKey, int> rowByKey_;
  mutable bool rowByKeyValid_ = false;
  bool deferred_ = false;
  char idText_[16] = {};
};

PlaylistRowList& PlaylistRows();
int EntryCount();
// Appends one row at the end, numbered with the new row count. Song name, then path, as
// a row holds them.
void AppendTrack(const std::string& songName, const std::string& path);
// Empty cells for an index with no row.
PlaylistEntry ReadEntry(int row);

// The selection: the lowest selected row, or -1.
int SelectedRow();
// n >= 0 selects and focuses row n; an index with no row changes nothing; -1 (or less)
// deselects.
void SetSelectedRow(int row);

// Row count, "/", the number of the row last started (NowPlaying.row + 1, 0 before any):
// the text of the main window's counter label.
std::string CounterText();

// Press on the counter label: select the row last started (none when there is none) and
// scroll it into view.
void RevealCurrentTrack();
