#include "toolkit/transparent_label.h"

#include "toolkit/font.h"
#include "toolkit/form.h"

namespace tk {

void TransparentLabel::registerClass() {
  static bool done = false;
  if (done) return;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &TransparentLabel::WndProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  RegisterClassExA(&wc);
  done = true;
}

void TransparentLabel::create(Form& form, const ControlSpec& spec, Align align) {
  registerClass();
  align_ = align;
  createChild(form, kClassName, 0, 0, spec);
  SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void TransparentLabel::setTextColor(COLORREF color) {
  color_ = color;
  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void TransparentLabel::paint(HDC dc) {
  RECT r;
  GetClientRect(hwnd_, &r);
  // The form's background is one solid color, so drawing it here first shows the
  // label's text cleanly over it whenever the text changes.
  HBRUSH bg = CreateSolidBrush(form_ ? form_->background() : RGB(0, 0, 0));
  FillRect(dc, &r, bg);
  DeleteObject(bg);
  HGDIOBJ old = SelectObject(dc, UiFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, color_);
  std::string t = text();
  UINT fmt = DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER;
  fmt |= align_ == Align::Centre ? DT_CENTER : align_ == Align::Right ? DT_RIGHT : DT_LEFT;
  DrawTextA(dc, t.c_str(), static_cast<int>(t.size()), &r, fmt);
  SelectObject(dc, old);
}

LRESULT CALLBACK TransparentLabel::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<TransparentLabel*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (self) self->paint(dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETTEXT: {
      LRESULT r = DefWindowProcA(hwnd, msg, wp, lp);
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    case WM_LBUTTONDOWN:
      if (self && self->onLeftButtonDown) {
        self->onLeftButtonDown();
        return 0;
      }
      break;
    case WM_NCHITTEST:
      // Labels without a press handler let the form under them take the drag.
      if (!self || !self->onLeftButtonDown) return HTTRANSPARENT;
      break;
    default:
      break;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace tk
