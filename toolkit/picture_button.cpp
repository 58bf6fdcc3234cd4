/*
 * A custom-class child with a hand cursor that holds a decoded image. On each paint it fills its
 * area with the form background and draws the image at its own size through GDI+ flat calls.
 */
#include "toolkit/picture_button.h"

namespace tk {

void PictureButton::create(Form& form, const ControlSpec& spec) {
  WindowClass pictureClass;
  pictureClass.name = kClassName;
  pictureClass.cursor = IDC_HAND;
  createChild(form, pictureClass, 0, 0, spec);
}

void PictureButton::setPicture(const std::string& bytes) {
  picture_.load(bytes);
  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void PictureButton::paint(HDC dc) {
  fillWithFormBackground(dc);
  GpImageHandle image = picture_.handle();
  if (!image) return;
  UINT w = 0, h = 0;
  gdip::GdipGetImageWidth(image, &w);
  gdip::GdipGetImageHeight(image, &h);
  Gdiplus::GpGraphics* g = nullptr;
  if (gdip::GdipCreateFromHDC(dc, &g) != Gdiplus::Ok) return;
  gdip::GdipDrawImageRectI(g, image, 0, 0, static_cast<INT>(w), static_cast<INT>(h));
  gdip::GdipDeleteGraphics(g);
}

LRESULT PictureButton::handleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      // Erasing is skipped because paint fills the whole background itself.
      return 1;
    case WM_LBUTTONDOWN:
      // The x is the signed low word of the client coordinates.
      if (onLeftButtonDown) onLeftButtonDown(static_cast<short>(LOWORD(lp)));
      return 0;
    default:
      break;
  }
  return Window::handleMessage(msg, wp, lp);
}

}  // namespace tk
