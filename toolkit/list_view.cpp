#include "toolkit/list_view.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "text/code_page.h"
#include "text/utf8.h"
#include "toolkit/font.h"
#include "toolkit/form.h"

namespace tk {

namespace {

// First byte of a double-byte character in the system's code page.
bool IsLead(unsigned char c) { return IsDBCSLeadByte(c) != FALSE; }

void SetRowState(HWND hwnd, int row, UINT state, UINT mask) {
  LVITEMA item{};
  item.stateMask = mask;
  item.state = state;
  SendMessageW(hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

int FocusedRow(HWND hwnd) {
  return static_cast<int>(
      SendMessageW(hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(LVNI_FOCUSED, 0)));
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

void ListView::create(Form& form, const ControlSpec& spec, const std::vector<ListColumn>& columns) {
  // Owner data: the control keeps no copy of the rows, so a list of any length is made,
  // filled and emptied in constant time, and only the rows on screen are ever asked for.
  DWORD style = LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER |
                LVS_NOSORTHEADER | WS_TABSTOP;
  createChild(form, WC_LISTVIEWA, style, 0, spec);
  if (!hwnd_) return;
  // Its mouse messages are needed while rows are dragged.
  subclassWindow();
  SendMessageW(hwnd_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(UiFont()), TRUE);
  for (size_t i = 0; i < columns.size(); ++i) {
    std::wstring title = text::Wide(columns[i].title);
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    col.fmt = LVCFMT_LEFT;
    col.cx = columns[i].width;
    col.pszText = title.data();
    col.iSubItem = static_cast<int>(i);
    SendMessageW(hwnd_, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&col));
  }
}

int ListView::rowCount() const {
  return hwnd_ ? static_cast<int>(SendMessageW(hwnd_, LVM_GETITEMCOUNT, 0, 0)) : 0;
}

void ListView::setRowCount(int count) {
  // Only the rows that came or went are drawn; the view stays where it is.
  if (hwnd_) SendMessageW(hwnd_, LVM_SETITEMCOUNT, count, LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
}

void ListView::rowsInserted(int index, int count) {
  if (!hwnd_ || count <= 0) return;
  const std::vector<int> selected = selectedRows();
  const int focused = FocusedRow(hwnd_);
  SendMessageW(hwnd_, LVM_SETITEMCOUNT, rowCount() + count, LVSICF_NOSCROLL);
  // The control keeps selection and focus by index: they follow their rows down.
  for (auto it = selected.rbegin(); it != selected.rend() && *it >= index; ++it) {
    SetRowState(hwnd_, *it, 0, LVIS_SELECTED);
    SetRowState(hwnd_, *it + count, LVIS_SELECTED, LVIS_SELECTED);
  }
  if (focused >= index) SetRowState(hwnd_, focused + count, LVIS_FOCUSED, LVIS_FOCUSED);
}

void ListView::rowRemoved(int index) {
  if (hwnd_) SendMessageW(hwnd_, LVM_DELETEITEM, index, 0);
}

void ListView::allRowsRemoved() {
  if (hwnd_) SendMessageW(hwnd_, LVM_DELETEALLITEMS, 0, 0);
}

void ListView::redrawRows(int first, int last) {
  if (hwnd_ && first <= last) SendMessageW(hwnd_, LVM_REDRAWITEMS, first, last);
}

void ListView::redrawVisibleRows() {
  if (!hwnd_) return;
  int top = static_cast<int>(SendMessageW(hwnd_, LVM_GETTOPINDEX, 0, 0));
  int page = static_cast<int>(SendMessageW(hwnd_, LVM_GETCOUNTPERPAGE, 0, 0));
  int last = std::min(rowCount() - 1, top + page);
  redrawRows(top, last);
}

int ListView::selectedRow() const {
  const LRESULT selected = hwnd_ ? SendMessageW(hwnd_, LVM_GETSELECTEDCOUNT, 0, 0) : 0;
  if (selected == 0) return -1;
  // With one row selected it is nearly always the focused one, found without walking the
  // rows.
  int focused = FocusedRow(hwnd_);
  if (selected == 1 && focused >= 0 &&
      SendMessageW(hwnd_, LVM_GETITEMSTATE, focused, LVIS_SELECTED))
    return focused;
  return static_cast<int>(
      SendMessageW(hwnd_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(LVNI_SELECTED, 0)));
}

std::vector<int> ListView::selectedRows() const {
  std::vector<int> rows;
  if (!hwnd_) return rows;
  for (int row = -1;;) {
    row = static_cast<int>(SendMessageW(hwnd_, LVM_GETNEXTITEM, static_cast<WPARAM>(row),
                                        MAKELPARAM(LVNI_SELECTED, 0)));
    if (row < 0) break;
    rows.push_back(row);
  }
  return rows;
}

void ListView::setSelectedRow(int row) {
  if (!hwnd_) return;
  if (row >= rowCount()) return;
  // Row -1 stands for every row.
  SetRowState(hwnd_, -1, 0, LVIS_SELECTED);
  if (row >= 0) SetRowState(hwnd_, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void ListView::selectRows(const std::vector<int>& rows) {
  if (!hwnd_) return;
  SetRowState(hwnd_, -1, 0, LVIS_SELECTED);
  const int count = rowCount();
  bool first = true;
  for (int row : rows) {
    if (row < 0 || row >= count) continue;
    const UINT state = first ? LVIS_SELECTED | LVIS_FOCUSED : LVIS_SELECTED;
    SetRowState(hwnd_, row, state, state);
    first = false;
  }
}

void ListView::scrollIntoView(int row) {
  if (hwnd_ && row >= 0 && row < rowCount()) SendMessageW(hwnd_, LVM_ENSUREVISIBLE, row, FALSE);
}

void ListView::setRedraw(bool on) {
  if (!hwnd_) return;
  SendMessageW(hwnd_, WM_SETREDRAW, on ? TRUE : FALSE, 0);
  if (on) InvalidateRect(hwnd_, nullptr, TRUE);
}

void ListView::setTextColor(COLORREF color) {
  if (!hwnd_) return;
  SendMessageW(hwnd_, LVM_SETTEXTCOLOR, 0, color);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void ListView::setBackgroundColor(COLORREF color) {
  if (!hwnd_) return;
  SendMessageW(hwnd_, LVM_SETBKCOLOR, 0, color);
  SendMessageW(hwnd_, LVM_SETTEXTBKCOLOR, 0, color);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void ListView::copyCellText(int row, int column, char* buffer, int size) const {
  if (!buffer || size <= 0) return;
  // Asked in the system's code page (by a parent that is not Unicode): a character the code
  // page lacks shows as the system's default character.
  const std::wstring wide = text::Wide(cellText ? cellText(row, column) : std::string_view());
  std::string text;
  if (!wide.empty()) {
    const int length = static_cast<int>(wide.size());
    int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    if (n > 0)
      WideCharToMultiByte(CP_ACP, 0, wide.data(), length, text.data(), n, nullptr, nullptr);
  }
  // As much as fits, never half a double-byte character.
  size_t room = static_cast<size_t>(size) - 1, n = 0;
  while (n < text.size()) {
    size_t step = IsLead(static_cast<unsigned char>(text[n])) && n + 1 < text.size() ? 2 : 1;
    if (n + step > room) break;
    n += step;
  }
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

int ListView::findRowStartingWith(std::string_view prefix, int start, bool wrap) const {
  const int count = rowCount();
  if (prefix.empty() || count <= 0 || !cellText) return -1;
  if (start < 0 || start >= count) start = 0;
  auto starts = [&](int row) {
    std::string_view cell = cellText(row, findColumn);
    if (cell.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (AsciiLower(cell[i]) != AsciiLower(prefix[i])) return false;
    return true;
  };
  for (int row = start; row < count; ++row)
    if (starts(row)) return row;
  if (wrap)
    for (int row = 0; row < start; ++row)
      if (starts(row)) return row;
  return -1;
}

bool ListView::onNotify(NMHDR* hdr, LRESULT* result) {
  switch (hdr->code) {
    case LVN_GETDISPINFOA: {
      LVITEMA& item = reinterpret_cast<NMLVDISPINFOA*>(hdr)->item;
      if (item.mask & LVIF_TEXT)
        copyCellText(item.iItem, item.iSubItem, item.pszText, item.cchTextMax);
      *result = 0;
      return true;
    }
    case LVN_GETDISPINFOW: {
      // The forms are Unicode windows: the list asks in UTF-16.
      LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(hdr)->item;
      if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
        std::string_view text = cellText ? cellText(item.iItem, item.iSubItem) : std::string_view();
        // As much as fits before the terminator, never half a surrogate pair; nothing is
        // allocated while the list paints.
        text::WideInto(text, item.pszText, static_cast<size_t>(item.cchTextMax));
      }
      *result = 0;
      return true;
    }
    case LVN_ODFINDITEMA:
    case LVN_ODFINDITEMW: {
      auto* find = reinterpret_cast<NMLVFINDITEMA*>(hdr);
      std::string prefix;
      if (find->lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) {
        if (hdr->code == LVN_ODFINDITEMA) {
          if (find->lvfi.psz) prefix = text::FromCodePage(find->lvfi.psz, text::kSystemCodePage);
        } else if (auto* wide = reinterpret_cast<const wchar_t*>(find->lvfi.psz)) {
          prefix = text::Utf8(wide);
        }
      }
      *result = findRowStartingWith(prefix, find->iStart, (find->lvfi.flags & LVFI_WRAP) != 0);
      return true;
    }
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
    case LVN_BEGINDRAG:
      // The list follows the mouse until the button is let go.
      if (onRowsDropped) {
        dragging_ = true;
        SetCapture(hwnd_);
      }
      *result = 0;
      return true;
    default:
      return false;
  }
}

LRESULT ListView::handleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_LBUTTONUP && dragging_) {
    dragging_ = false;
    ReleaseCapture();
    LVHITTESTINFO hit{};
    hit.pt = POINT{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
    int target =
        static_cast<int>(SendMessageW(hwnd_, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    RECT client{};
    GetClientRect(hwnd_, &client);
    // Let go below the last row: the end; anywhere else outside the rows: nothing.
    if (target < 0 && (hit.flags & LVHT_NOWHERE) && hit.pt.y >= 0 && hit.pt.y < client.bottom)
      target = rowCount();
    if (target >= 0 && onRowsDropped) onRowsDropped(target);
    return 0;
  }
  if (msg == WM_CAPTURECHANGED) dragging_ = false;
  return Window::handleMessage(msg, wp, lp);
}

}  // namespace tk
