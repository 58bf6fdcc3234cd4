#include "toolkit/tab_control.h"
#include "text/utf8.h"

#include <commctrl.h>

#include "toolkit/font.h"

namespace tk {

void TabControl::create(Form& form, const ControlSpec& spec,
                        const std::vector<std::string>& pageTitles) {
  // Clipping its siblings keeps the tab control from painting over its pages' controls.
  createChild(form, WC_TABCONTROLA, WS_CLIPSIBLINGS | WS_TABSTOP, 0, spec);
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(UiFont()), FALSE);
  pages_.assign(pageTitles.size(), {});
  for (size_t i = 0; i < pageTitles.size(); ++i) {
    std::wstring title = text::Wide(pageTitles[i]);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = title.data();
    SendMessageW(hwnd_, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
  }
}

void TabControl::addToPage(int page, Control& control) {
  if (page < 0 || page >= pageCount()) return;
  pages_[static_cast<size_t>(page)].push_back(&control);
  if (hwnd_) SetWindowPos(hwnd_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  control.show(page == currentPage());
}

COLORREF TabControl::bodyColor() const {
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  RECT r;
  if (!hwnd_ || !GetClientRect(hwnd_, &r) || r.right < 4 || r.bottom < 4) return face;
  // Let the control paint itself into a bitmap and look at the middle of its page area.
  HDC screen = GetDC(hwnd_);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right, r.bottom);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF unpainted = RGB(1, 2, 3);
  HBRUSH sentinel = CreateSolidBrush(unpainted);
  FillRect(dc, &r, sentinel);
  DeleteObject(sentinel);
  SendMessageW(hwnd_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
  RECT page = r;
  SendMessageW(hwnd_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
  COLORREF body = GetPixel(dc, (page.left + page.right) / 2, (page.top + page.bottom) / 2);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(hwnd_, screen);
  return body == unpainted || body == CLR_INVALID ? face : body;
}

int TabControl::currentPage() const {
  return hwnd_ ? static_cast<int>(SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0)) : -1;
}

void TabControl::setCurrentPage(int page) {
  if (page < 0 || page >= pageCount() || page == currentPage()) return;
  // TCM_SETCURSEL sends no notification, so the page is switched here as a click would.
  SendMessageW(hwnd_, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
  showPage(page);
  if (onPageChanged) onPageChanged();
}

void TabControl::showPage(int page) {
  // Hide the old page first so the two never overlap on screen.
  for (int p = 0; p < pageCount(); ++p)
    if (p != page)
      for (Control* c : pages_[static_cast<size_t>(p)]) c->hide();
  if (page >= 0 && page < pageCount())
    for (Control* c : pages_[static_cast<size_t>(page)]) c->show();
}

bool TabControl::onNotify(NMHDR* hdr, LRESULT* result) {
  if (hdr->code != TCN_SELCHANGE) return false;
  showPage(currentPage());
  if (onPageChanged) onPageChanged();
  *result = 0;
  return true;
}

}  // namespace tk
