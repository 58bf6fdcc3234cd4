#include "toolkit/canvas.h"

#include "toolkit/form.h"

namespace tk {

Canvas::~Canvas() {
  if (dc_) {
    SelectObject(dc_, oldPen_);
    SelectObject(dc_, oldBitmap_);
    DeleteDC(dc_);
  }
  if (pen_) DeleteObject(pen_);
  if (bitmap_) DeleteObject(bitmap_);
}

void Canvas::create(Form& form, const ControlSpec& spec) {
  WindowClass canvasClass;
  canvasClass.name = kClassName;
  // Its own device context: frames are copied onto the window many times a second, and a
  // shared one would be looked up and reset for each of them.
  canvasClass.style = CS_OWNDC;
  createChild(form, canvasClass, 0, 0, spec);
  w_ = spec.width;
  h_ = spec.height;
  HDC screen = GetDC(nullptr);
  dc_ = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w_ > 0 ? w_ : 1;
  info.bmiHeader.biHeight = -(h_ > 0 ? h_ : 1);  // rows from the top
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap_) {
    bits_ = static_cast<uint32_t*>(bits);
  } else {
    bitmap_ = CreateCompatibleBitmap(screen, w_ > 0 ? w_ : 1, h_ > 0 ? h_ : 1);
  }
  ReleaseDC(nullptr, screen);
  oldBitmap_ = SelectObject(dc_, bitmap_);
  pen_ = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  oldPen_ = SelectObject(dc_, pen_);
  background_ = form.background();
  clear();
}

void Canvas::setBackgroundColor(COLORREF color) {
  background_ = color;
  clear();
}

void Canvas::clear() {
  if (!dc_) return;
  ++changes_;
  RECT r{0, 0, w_, h_};
  HBRUSH b = CreateSolidBrush(background_);
  FillRect(dc_, &r, b);
  DeleteObject(b);
  refresh();
}

void Canvas::setPenColor(COLORREF color) {
  if (!dc_) return;
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  SelectObject(dc_, pen);
  DeleteObject(pen_);
  pen_ = pen;
}

void Canvas::verticalGradient(int x, int y, int w, int h, COLORREF top, COLORREF bottom) {
  if (!dc_ || w <= 0 || h <= 0) return;
  TRIVERTEX v[2] = {};
  v[0].x = x;
  v[0].y = y;
  v[0].Red = static_cast<COLOR16>(GetRValue(top) << 8);
  v[0].Green = static_cast<COLOR16>(GetGValue(top) << 8);
  v[0].Blue = static_cast<COLOR16>(GetBValue(top) << 8);
  v[1].x = x + w;
  v[1].y = y + h;
  v[1].Red = static_cast<COLOR16>(GetRValue(bottom) << 8);
  v[1].Green = static_cast<COLOR16>(GetGValue(bottom) << 8);
  v[1].Blue = static_cast<COLOR16>(GetBValue(bottom) << 8);
  GRADIENT_RECT rect{0, 1};
  GradientFill(dc_, v, 2, &rect, 1, GRADIENT_FILL_RECT_V);
}

void Canvas::line(int x1, int y1, int x2, int y2) {
  if (!dc_) return;
  MoveToEx(dc_, x1, y1, nullptr);
  LineTo(dc_, x2, y2);
}

void Canvas::copyFrom(HDC source, int sx, int sy, int w, int h, int x, int y) {
  if (!dc_) return;
  ++changes_;
  BitBlt(dc_, x, y, w, h, source, sx, sy, SRCCOPY);
  // Frames come many times a second: drawn straight onto the window, without the round of
  // invalidating, waiting for a paint message and painting. A canvas out of sight gets
  // its picture from the kept bitmap when it is shown again.
  if (!onScreen()) return;
  if (HDC screen = GetDC(hwnd_)) {
    BitBlt(screen, x, y, w, h, dc_, x, y, SRCCOPY);
    ReleaseDC(hwnd_, screen);
  }
}

uint32_t* Canvas::pixels() {
  if (!bits_) return nullptr;
  GdiFlush();
  return bits_;
}

bool Canvas::onScreen() const {
  if (!hwnd_ || !IsWindowVisible(hwnd_)) return false;
  HWND top = GetAncestor(hwnd_, GA_ROOT);
  return top && !IsIconic(top);
}

void Canvas::refresh() {
  if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
}

void Canvas::paint(HDC dc) {
  if (dc_) BitBlt(dc, 0, 0, w_, h_, dc_, 0, 0, SRCCOPY);
}

LRESULT Canvas::handleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_NCHITTEST:
      return HTTRANSPARENT;  // the form beneath takes drags and right clicks
    default:
      break;
  }
  return Window::handleMessage(msg, wp, lp);
}

}  // namespace tk
