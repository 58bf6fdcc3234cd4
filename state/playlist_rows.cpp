/*
 * Holds the playlist's rows in memory for a list control that asks for cell text through
 * cellForView. Each row keeps its song name and path in one string split at nameLength, plus a key
 * that follows the row through moves. Each edit changes rows_ first and then tells the control.
 * syncView catches up the control's row count, which lags behind while redraw is off. The free
 * functions at the end all work on one static list.
 */
#include "state/playlist_rows.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "state/now_playing.h"

tk::ListView& PlaylistRowList::view() const {
  // Before a list is attached, one that was never made stands in: it shows nothing and
  // has no selection, as the playlist window's list has none before it is made.
  static tk::ListView unmade;
  return view_ ? *view_ : unmade;
}

int PlaylistRowList::appendRow(std::string_view songName, std::string_view path) {
  return insertRow(rowCount(), songName, path);
}

int PlaylistRowList::insertRow(int index, std::string_view songName, std::string_view path) {
  if (index < 0 || index > rowCount()) return -1;
  const bool atEnd = index == rowCount();
  // The control must know the rows before this one moves them down.
  if (!atEnd) syncView();
  try {
    Row row;
    row.text.reserve(songName.size() + path.size());
    row.text.append(songName).append(path);
    row.nameLength = static_cast<uint32_t>(songName.size());
    // Keys ascend while rows are only added at the ends: appends draw rising keys from nextAtEnd_
    // (1, 2, 3) and inserts at row 0 draw falling ones from nextAtTop_ (0, -1, -2). A row put in
    // between takes a fresh end key, which breaks the order, so rowOfKey turns to its table.
    if (atEnd) {
      row.key = nextAtEnd_++;
    } else if (index == 0) {
      row.key = nextAtTop_--;
    } else {
      row.key = nextAtEnd_++;
      keysInOrder_ = false;
    }
    rows_.insert(rows_.begin() + index, std::move(row));
    rowByKeyValid_ = false;
  } catch (const std::bad_alloc&) {
    return -1;
  }
  // An insert inside the list reaches the control at once; an append reaches it only when redraw
  // is on, and otherwise at setRedraw(true) or at the next call that syncs.
  if (!atEnd)
    view().rowsInserted(index, 1);
  else if (!deferred_)
    syncView();
  return index;
}

void PlaylistRowList::deleteRow(int index) {
  if (index < 0 || index >= rowCount()) return;
  syncView();
  rows_.erase(rows_.begin() + index);
  rowByKeyValid_ = false;
  view().rowRemoved(index);
}

void PlaylistRowList::deleteRows(const std::vector<int>& rows) {
  if (rows.empty()) return;
  syncView();
  // One pass compacts rows_: next walks the sorted indices to drop, and kept is where the next
  // surviving row moves. For example, with five rows and {1, 3} dropped, rows 0, 2 and 4 end at 0,
  // 1 and 2.
  size_t next = 0, kept = 0;
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (next < rows.size() && static_cast<size_t>(rows[next]) == i) {
      ++next;
      continue;
    }
    if (kept != i) rows_[kept] = std::move(rows_[i]);
    ++kept;
  }
  rows_.resize(kept);
  rowByKeyValid_ = false;
  // The control drops them from the last up, so each index still names its row.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) view().rowRemoved(*it);
}

void PlaylistRowList::reorder(const std::vector<int>& order) {
  // An order of the wrong size is ignored, and the room is reserved before any row moves, so
  // running out of memory leaves the rows as they were.
  if (order.size() != rows_.size()) return;
  std::vector<Row> moved;
  try {
    moved.reserve(rows_.size());
  } catch (const std::bad_alloc&) {
    return;
  }
  for (int old : order) moved.push_back(std::move(rows_[static_cast<size_t>(old)]));
  rows_.swap(moved);
  // A drag that leaves the keys ascending, such as a row put back where it was, brings lookups
  // back to halving.
  keysInOrder_ = std::is_sorted(rows_.begin(), rows_.end(),
                                [](const Row& a, const Row& b) { return a.key < b.key; });
  rowByKeyValid_ = false;
  syncView();
  view().redrawVisibleRows();
}

void PlaylistRowList::deleteAllRows() {
  // The memory goes back too: an emptied list of many rows should not keep their room.
  std::vector<Row>().swap(rows_);
  // With no rows left, appends and top inserts put keys in order again; the counters run on, so
  // earlier keys are never handed out again.
  keysInOrder_ = true;
  rowByKeyValid_ = false;
  view().allRowsRemoved();
}

void PlaylistRowList::reserve(int rows) {
  try {
    if (rows > 0) rows_.reserve(static_cast<size_t>(rows));
  } catch (const std::bad_alloc&) {
  }
}

std::string_view PlaylistRowList::songName(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  const Row& r = rows_[static_cast<size_t>(row)];
  // For example, the name "ab" and the path "C:\x" are held as "abC:\x" with nameLength 2; the
  // path is everything after the name.
  return std::string_view(r.text).substr(0, r.nameLength);
}

std::string_view PlaylistRowList::path(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  const Row& r = rows_[static_cast<size_t>(row)];
  return std::string_view(r.text).substr(r.nameLength);
}

std::string PlaylistRowList::cell(int row, int column) const {
  if (row < 0 || row >= rowCount()) return {};
  switch (column) {
    case PlaylistEntry::kIdColumn:
      return std::to_string(row + 1);
    case PlaylistEntry::kSongNameColumn:
      return std::string(songName(row));
    case PlaylistEntry::kPathColumn:
      return std::string(path(row));
    default:
      return {};
  }
}

RowKey PlaylistRowList::key(int row) const {
  if (row < 0 || row >= rowCount()) return kNoRowKey;
  return rows_[static_cast<size_t>(row)].key;
}

int PlaylistRowList::rowOfKey(RowKey key) const {
  // Halving needs keys that ascend in row order; otherwise the table is rebuilt on the first
  // lookup after a change.
  if (keysInOrder_) {
    auto it = std::lower_bound(rows_.begin(), rows_.end(), key,
                               [](const Row& r, RowKey k) { return r.key < k; });
    return it != rows_.end() && it->key == key ? static_cast<int>(it - rows_.begin()) : -1;
  }
  if (!rowByKeyValid_) {
    try {
      rowByKey_.clear();
      rowByKey_.reserve(rows_.size());
      for (size_t i = 0; i < rows_.size(); ++i) rowByKey_[rows_[i].key] = static_cast<int>(i);
      rowByKeyValid_ = true;
    } catch (const std::bad_alloc&) {
      for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].key == key) return static_cast<int>(i);
      return -1;
    }
  }
  auto it = rowByKey_.find(key);
  return it == rowByKey_.end() ? -1 : it->second;
}

void PlaylistRowList::setSongName(int row, std::string_view name) {
  if (row < 0 || row >= rowCount()) return;
  Row& r = rows_[static_cast<size_t>(row)];
  std::string text;
  text.reserve(name.size() + r.text.size() - r.nameLength);
  text.append(name).append(std::string_view(r.text).substr(r.nameLength));
  r.text = std::move(text);
  r.nameLength = static_cast<uint32_t>(name.size());
}

void PlaylistRowList::redrawVisibleRows() {
  syncView();
  view().redrawVisibleRows();
}

void PlaylistRowList::setCell(int row, int column, std::string_view text) {
  if (row < 0 || row >= rowCount()) return;
  Row& r = rows_[static_cast<size_t>(row)];
  // Both parts are copied out first because songName and path are views into r.text, which is
  // about to be replaced.
  std::string name(songName(row)), where(path(row));
  if (column == PlaylistEntry::kSongNameColumn)
    name = text;
  else if (column == PlaylistEntry::kPathColumn)
    where = text;
  else
    return;
  r.text = name + where;
  r.nameLength = static_cast<uint32_t>(name.size());
  view().redrawRows(row, row);
}

int PlaylistRowList::selectedRow() const {
  // The control's selection is by index and rows only ever wait at the end, so a row count
  // not yet brought up to date changes nothing here.
  return view().selectedRow();
}

std::vector<int> PlaylistRowList::selectedRows() const { return view().selectedRows(); }

void PlaylistRowList::selectRows(const std::vector<int>& rows) {
  syncView();
  view().selectRows(rows);
}

void PlaylistRowList::setSelectedRow(int row) {
  // A folder scan selects row 0 at the end of every folder: no need to bring the control's
  // row count up to date for a row it already has.
  if (row >= view().rowCount()) syncView();
  view().setSelectedRow(row);
}

void PlaylistRowList::scrollIntoView(int row) {
  syncView();
  view().scrollIntoView(row);
}

void PlaylistRowList::setRedraw(bool on) {
  // While deferred, appends leave the control's row count behind; turning redraw on catches it up
  // before the control redraws.
  deferred_ = !on;
  if (on) syncView();
  view().setRedraw(on);
}

void PlaylistRowList::redrawIds() {
  syncView();
  view().redrawVisibleRows();
}

HWND PlaylistRowList::handle() const { return view().handle(); }

// The Id is formatted into the member buffer idText_ so that the returned view outlives this call;
// the next Id cell asked for overwrites it.
std::string_view PlaylistRowList::cellForView(int row, int column) {
  if (column == PlaylistEntry::kIdColumn) {
    if (row < 0 || row >= rowCount()) return {};
    int n = std::snprintf(idText_, sizeof idText_, "%d", row + 1);
    return std::string_view(idText_, n > 0 ? static_cast<size_t>(n) : 0);
  }
  return column == PlaylistEntry::kSongNameColumn ? songName(row) : path(row);
}

void PlaylistRowList::syncView() {
  if (view().handle() && view().rowCount() != rowCount()) view().setRowCount(rowCount());
}

PlaylistRowList& PlaylistRows() {
  static PlaylistRowList rows;
  return rows;
}

int EntryCount() { return PlaylistRows().rowCount(); }

void AppendTrack(const std::string& songName, const std::string& path) {
  // The new row's Id is its position, the new row count.
  PlaylistRows().appendRow(songName, path);
}

PlaylistEntry ReadEntry(int row) {
  PlaylistRowList& list = PlaylistRows();
  if (row < 0 || row >= list.rowCount()) return {};
  return {std::to_string(row + 1), std::string(list.songName(row)), std::string(list.path(row))};
}

int SelectedRow() { return PlaylistRows().selectedRow(); }

void SetSelectedRow(int row) { PlaylistRows().setSelectedRow(row); }

std::string CounterText() {
  // For example, 12 rows with the third row last started give "12/3"; before any start the row is
  // -1, which gives "12/0".
  return std::to_string(EntryCount()) + "/" + std::to_string(NowPlaying.row + 1);
}

void RevealCurrentTrack() {
  SetSelectedRow(NowPlaying.row);
  PlaylistRows().scrollIntoView(SelectedRow());
}
