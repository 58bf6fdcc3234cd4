#include "toolkit/list_view.h"

#include <commctrl.h>

#include "toolkit/font.h"
#include "toolkit/form.h"

namespace tk {

void ListView::create(Form& form, const ControlSpec& spec, const std::vector<ListColumn>& columns) {
  DWORD style = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER |
                LVS_NOSORTHEADER | WS_TABSTOP;
  createChild(form, WC_LISTVIEWA, style, 0, spec);
  if (!hwnd_) return;
  SendMessageA(hwnd_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(UiFont()), TRUE);
  for (size_t i = 0; i < columns.size(); ++i) {
    LVCOLUMNA col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    col.fmt = LVCFMT_LEFT;
    col.cx = columns[i].width;
    col.pszText = const_cast<char*>(columns[i].title.c_str());
    col.iSubItem = static_cast<int>(i);
    SendMessageA(hwnd_, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&col));
  }
}

int ListView::rowCount() const {
  return hwnd_ ? static_cast<int>(SendMessageA(hwnd_, LVM_GETITEMCOUNT, 0, 0)) : 0;
}

int ListView::insertRow(int index, const std::string& firstCell) {
  if (!hwnd_) return -1;
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  item.iItem = index;
  item.pszText = const_cast<char*>(firstCell.c_str());
  return static_cast<int>(SendMessageA(hwnd_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

int ListView::appendRow(const std::string& firstCell) { return insertRow(rowCount(), firstCell); }

void ListView::deleteRow(int index) {
  if (hwnd_) SendMessageA(hwnd_, LVM_DELETEITEM, index, 0);
}

void ListView::deleteAllRows() {
  if (!hwnd_) return;
  // Not drawn row by row while they go.
  bool drawing = redrawOn_;
  if (drawing) setRedraw(false);
  SendMessageA(hwnd_, LVM_DELETEALLITEMS, 0, 0);
  if (drawing) setRedraw(true);
}

std::string ListView::cell(int row, int column) const {
  if (!hwnd_ || row < 0) return {};
  // The control has no "length of a cell" query: read into a buffer that grows until the
  // text fits with room to spare.
  std::string buf(256, '\0');
  for (;;) {
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = buf.data();
    item.cchTextMax = static_cast<int>(buf.size());
    int n = static_cast<int>(
        SendMessageA(hwnd_, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item)));
    if (n < 0) n = 0;
    // A double-byte character cut at the end can leave the copy one byte short.
    if (static_cast<size_t>(n) + 2 < buf.size() || buf.size() >= (size_t{1} << 30)) {
      buf.resize(static_cast<size_t>(n) < buf.size() ? static_cast<size_t>(n) : buf.size());
      return buf;
    }
    buf.assign(buf.size() * 4, '\0');
  }
}

void ListView::setCell(int row, int column, const std::string& text) {
  if (!hwnd_ || row < 0) return;
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = const_cast<char*>(text.c_str());
  SendMessageA(hwnd_, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
}

int ListView::selectedRow() const {
  if (!hwnd_) return -1;
  return static_cast<int>(
      SendMessageA(hwnd_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(LVNI_SELECTED, 0)));
}

static void SetRowState(HWND hwnd, int row, UINT state, UINT mask) {
  LVITEMA item{};
  item.stateMask = mask;
  item.state = state;
  SendMessageA(hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void ListView::setSelectedRow(int row) {
  if (!hwnd_) return;
  if (row < 0) {
    int current = selectedRow();
    if (current >= 0) SetRowState(hwnd_, current, 0, LVIS_SELECTED);
    return;
  }
  if (row >= rowCount()) return;
  int current = selectedRow();
  if (current >= 0 && current != row) SetRowState(hwnd_, current, 0, LVIS_SELECTED);
  SetRowState(hwnd_, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void ListView::scrollIntoView(int row) {
  if (hwnd_ && row >= 0 && row < rowCount()) SendMessageA(hwnd_, LVM_ENSUREVISIBLE, row, FALSE);
}

void ListView::beginBulkUpdate(int extraRows) {
  if (!hwnd_) return;
  setRedraw(false);
  if (extraRows > 0)
    SendMessageA(hwnd_, LVM_SETITEMCOUNT, rowCount() + extraRows, LVSICF_NOINVALIDATEALL);
}

void ListView::endBulkUpdate() { setRedraw(true); }

void ListView::setRedraw(bool on) {
  if (!hwnd_) return;
  redrawOn_ = on;
  SendMessageA(hwnd_, WM_SETREDRAW, on ? TRUE : FALSE, 0);
  if (on) InvalidateRect(hwnd_, nullptr, TRUE);
}

void ListView::setTextColour(COLORREF colour) {
  if (!hwnd_) return;
  SendMessageA(hwnd_, LVM_SETTEXTCOLOR, 0, colour);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void ListView::setBackgroundColour(COLORREF colour) {
  if (!hwnd_) return;
  SendMessageA(hwnd_, LVM_SETBKCOLOR, 0, colour);
  SendMessageA(hwnd_, LVM_SETTEXTBKCOLOR, 0, colour);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

bool ListView::onNotify(NMHDR* hdr, LRESULT* result) {
  switch (hdr->code) {
    case LVN_ITEMACTIVATE:
      if (onActivated) onActivated();
      *result = 0;
      return true;
    case NM_RCLICK:
      if (onRightClick) onRightClick();
      *result = 0;
      return true;
    case LVN_DELETEALLITEMS:
      // Deleting every row needs no notice per row.
      *result = TRUE;
      return true;
    case LVN_KEYDOWN:
      if (onKeyDown) onKeyDown(reinterpret_cast<NMLVKEYDOWN*>(hdr)->wVKey);
      *result = 0;
      return true;
    default:
      return false;
  }
}

}  // namespace tk
