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

PictureButton::~PictureButton() {
  if (image_) gdip::GdipDisposeImage(image_);
  if (imageStream_) imageStream_->Release();  // frees its memory block too
}

void PictureButton::create(Form& form, const ControlSpec& spec) {
  WindowClass pictureClass;
  pictureClass.name = kClassName;
  pictureClass.cursor = IDC_HAND;
  createChild(form, pictureClass, 0, 0, spec);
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

LRESULT PictureButton::handleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd_, &ps);
      paint(dc);
      EndPaint(hwnd_, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
      if (onLeftButtonDown) onLeftButtonDown(static_cast<short>(LOWORD(lp)));
      return 0;
    default:
      break;
  }
  return Window::handleMessage(msg, wp, lp);
}

}  // namespace tk
