#include "toolkit/transparent_label.h"
#include "text/utf8.h"

#include "toolkit/font.h"
#include "toolkit/text_drawing.h"

namespace tk {

void TransparentLabel::create(Form& form, const ControlSpec& spec, Align align) {
  WindowClass labelClass;
  labelClass.name = kClassName;
  align_ = align;
  createChild(form, labelClass, 0, 0, spec);
}

void TransparentLabel::setTextColor(COLORREF color) {
  color_ = color;
  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void TransparentLabel::paint(HDC dc) {
  // The form's background is one solid color, so drawing it here first shows the
  // label's text cleanly over it whenever the text changes.
  fillWithFormBackground(dc);
  RECT r;
  GetClientRect(hwnd_, &r);
  HGDIOBJ old = SelectObject(dc, UiFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, color_);
  const std::wstring t = text::Wide(text());
  UINT fmt = DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER;
  fmt |= align_ == Align::Centre ? DT_CENTER : align_ == Align::Right ? DT_RIGHT : DT_LEFT;
  DrawLineW(dc, t, r, fmt);
  SelectObject(dc, old);
}

LRESULT TransparentLabel::handleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_SETTEXT: {
      LRESULT r = Window::handleMessage(msg, wp, lp);
      InvalidateRect(hwnd_, nullptr, TRUE);
      return r;
    }
    case WM_LBUTTONDOWN:
      if (onLeftButtonDown) {
        onLeftButtonDown();
        return 0;
      }
      break;
    case WM_NCHITTEST:
      // Labels without a press handler let the form under them take the drag.
      if (!onLeftButtonDown) return HTTRANSPARENT;
      break;
    default:
      break;
  }
  return Window::handleMessage(msg, wp, lp);
}

}  // namespace tk
