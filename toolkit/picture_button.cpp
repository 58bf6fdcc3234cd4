#include "toolkit/picture_button.h"

#include <cstring>

#include "toolkit/form.h"

namespace tk {

static void EnsureGdiplus() {
  static ULONG_PTR token = 0;
  if (token) return;
  Gdiplus::GdiplusStartupInput input;
  Gdiplus::GdiplusStartup(&token, &input, nullptr);
}

GpImageHandle DecodePicture(const std::string& bytes, HGLOBAL* block, IStream** stream) {
  *block = nullptr;
  *stream = nullptr;
  if (bytes.empty()) return nullptr;
  EnsureGdiplus();
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!mem) return nullptr;
  void* p = GlobalLock(mem);
  std::memcpy(p, bytes.data(), bytes.size());
  GlobalUnlock(mem);
  IStream* s = nullptr;
  if (CreateStreamOnHGlobal(mem, TRUE, &s) != S_OK) {
    GlobalFree(mem);
    return nullptr;
  }
  GpImageHandle img = nullptr;
  if (gdip::GdipLoadImageFromStream(s, &img) != Gdiplus::Ok) {
    s->Release();
    return nullptr;
  }
  *block = mem;
  *stream = s;
  return img;
}

void PictureButton::registerClass() {
  static bool done = false;
  if (done) return;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &PictureButton::WndProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_HAND);
  wc.lpszClassName = kClassName;
  RegisterClassExA(&wc);
  done = true;
}

PictureButton::~PictureButton() {
  if (image_) gdip::GdipDisposeImage(image_);
  if (imageStream_) imageStream_->Release();  // frees its memory block too
}

void PictureButton::create(Form& form, const ControlSpec& spec) {
  registerClass();
  createChild(form, kClassName, 0, 0, spec);
  SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void PictureButton::setPicture(const std::string& bytes) {
  if (image_) gdip::GdipDisposeImage(image_);
  if (imageStream_) imageStream_->Release();
  image_ = DecodePicture(bytes, &imageBytes_, &imageStream_);
  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void PictureButton::paint(HDC dc) {
  RECT r;
  GetClientRect(hwnd_, &r);
  HBRUSH bg = CreateSolidBrush(form_ ? form_->background() : RGB(0, 0, 0));
  FillRect(dc, &r, bg);
  DeleteObject(bg);
  if (!image_) return;
  UINT w = 0, h = 0;
  gdip::GdipGetImageWidth(image_, &w);
  gdip::GdipGetImageHeight(image_, &h);
  Gdiplus::GpGraphics* g = nullptr;
  if (gdip::GdipCreateFromHDC(dc, &g) != Gdiplus::Ok) return;
  gdip::GdipDrawImageRectI(g, image_, 0, 0, static_cast<INT>(w), static_cast<INT>(h));
  gdip::GdipDeleteGraphics(g);
}

LRESULT CALLBACK PictureButton::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<PictureButton*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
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
    case WM_LBUTTONDOWN:
      if (self && self->onLeftButtonDown)
        self->onLeftButtonDown(static_cast<short>(LOWORD(lp)));
      return 0;
    default:
      break;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace tk
