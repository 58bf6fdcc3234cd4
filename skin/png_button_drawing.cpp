// How an image button is painted: a snapshot of what lies beneath it with the image of its
// current state laid over it, composed off-screen and copied in one BitBlt.
#include <cmath>

#include "skin/png_control.h"

namespace png_control {

// Uses the window rectangle in screen coordinates and keeps only its width and height.
static void WindowSize(HWND window, int* w, int* h) {
  RECT r{};
  GetWindowRect(window, &r);
  *w = r.right - r.left;
  *h = r.bottom - r.top;
}

// Shrinks iw×ih to fit within maxWidth×maxHeight, keeping the ratio and never enlarging. Width is
// fitted first, then height. Example: 400×200 into 100×100 gives 100×50 at the width step, which
// already fits. Example: 100×300 into 200×150 leaves the width alone, then the height step gives
// 50×150.
FittedSize FitSize(int iw, int ih, int maxWidth, int maxHeight) {
  int fw = iw, fh = ih;
  if (iw > maxWidth) {
    fw = maxWidth;
    fh = static_cast<int>(std::trunc(static_cast<double>(ih) * maxWidth / iw));
  }
  if (fh > maxHeight) {
    fw = static_cast<int>(std::trunc(static_cast<double>(fw) * maxHeight / fh));
    fh = maxHeight;
  }
  return {fw, fh};
}

// Stretch fills the whole button. Fit centres the fitted size; a 100×50 fit in a 120×80 button
// spans (10,15) to (110,65). Fractions are truncated.
RECT ImageRect(INT_PTR backType, float iw, float ih, int w, int h) {
  switch (backType) {
    case static_cast<INT_PTR>(BackType::Stretch):
      return {0, 0, w, h};
    case static_cast<INT_PTR>(BackType::Fit): {
      FittedSize f = FitSize(static_cast<int>(iw), static_cast<int>(ih), w, h);
      int x = static_cast<int>((w - f.width) / 2.0);
      int y = static_cast<int>((h - f.height) / 2.0);
      return {x, y, x + f.width, y + f.height};
    }
    default:
      // Natural: own size at the top-left corner, cut off at the button's edges.
      return {0, 0, static_cast<int>(iw), static_cast<int>(ih)};
  }
}

// Picks the image property for the current draw state. Normal, an unknown state, or a state with
// no image of its own all fall back to the normal image, which can itself be 0.
GpImageHandle ImageForState(HWND window) {
  const char* name = nullptr;
  switch (Property(window, png_property::kDrawState)) {
    case static_cast<INT_PTR>(DrawingState::Hover):
      name = png_property::kHoverImage;
      break;
    case static_cast<INT_PTR>(DrawingState::Pressed):
      name = png_property::kDownImage;
      break;
    case static_cast<INT_PTR>(DrawingState::Disabled):
      name = png_property::kDisableImage;
      break;
    default:
      break;
  }
  INT_PTR image = name ? Property(window, name) : 0;
  if (!image) image = Property(window, png_property::kNormalImage);
  return reinterpret_cast<GpImageHandle>(image);
}

// Repaints only when the stored state changes, unless forced is set; forced also redraws when the
// state is unchanged.
void SetDrawState(HWND window, DrawingState state, bool forced) {
  auto value = static_cast<INT_PTR>(state);
  if (Property(window, png_property::kDrawState) != value) {
    SetPropertyValue(window, png_property::kDrawState, value);
    DrawButton(window);
  } else if (forced) {
    DrawButton(window);
  }
}

// Copies what the paint DC shows right now into a bitmap of the button's size, and deletes any
// earlier snapshot. DrawButton uses this snapshot as the background for every later redraw,
// including redraws outside WM_PAINT.
void CacheBackground(HWND window, HDC paintDc) {
  int w, h;
  WindowSize(window, &w, &h);
  if (auto old = reinterpret_cast<HBITMAP>(Property(window, png_property::kCacheBitmap)))
    DeleteObject(old);
  HBITMAP snapshot = CreateCompatibleBitmap(paintDc, w, h);
  HDC memDc = CreateCompatibleDC(paintDc);
  HGDIOBJ kept = SelectObject(memDc, snapshot);
  BitBlt(memDc, 0, 0, w, h, paintDc, 0, 0, SRCCOPY);
  SelectObject(memDc, kept);
  DeleteDC(memDc);
  SetPropertyValue(window, png_property::kCacheBitmap, reinterpret_cast<INT_PTR>(snapshot));
}

// Builds the picture in a memory bitmap: the snapshot scaled to the button, then the state's image
// placed by the back type. It then copies the result in one BitBlt. With no dc given, it draws
// through the window DC and releases that DC at the end.
void DrawButton(HWND window, HDC dc) {
  auto background = reinterpret_cast<HBITMAP>(Property(window, png_property::kCacheBitmap));
  if (!background) return;  // not painted yet: the first paint shows the current state
  int w, h;
  WindowSize(window, &w, &h);
  HDC target = dc ? dc : GetWindowDC(window);
  HDC memDc = CreateCompatibleDC(target);
  HBITMAP memBitmap = CreateCompatibleBitmap(target, w, h);
  HGDIOBJ kept = SelectObject(memDc, memBitmap);

  Gdiplus::GpGraphics* g = nullptr;
  gdip::GdipCreateFromHDC(memDc, &g);
  Gdiplus::GpBitmap* backgroundImage = nullptr;
  // The snapshot is wrapped as a GDI+ bitmap only for this draw and disposed right after.
  gdip::GdipCreateBitmapFromHBITMAP(background, nullptr, &backgroundImage);
  if (g && backgroundImage)
    gdip::GdipDrawImageRect(g, backgroundImage, 0, 0, static_cast<float>(w), static_cast<float>(h));
  if (backgroundImage) gdip::GdipDisposeImage(backgroundImage);

  if (GpImageHandle image = ImageForState(window); image && g) {
    float iw = 0, ih = 0;
    // The image size is passed as floats to ImageRect, which truncates it for the Fit and Natural
    // layouts.
    gdip::GdipGetImageDimension(image, &iw, &ih);
    RECT r = ImageRect(Property(window, png_property::kBackType), iw, ih, w, h);
    gdip::GdipDrawImageRect(g, image, static_cast<float>(r.left), static_cast<float>(r.top),
                            static_cast<float>(r.right - r.left),
                            static_cast<float>(r.bottom - r.top));
  }

  // The graphics object goes first: it must be done with the memory DC before the copy.
  if (g) gdip::GdipDeleteGraphics(g);
  BitBlt(target, 0, 0, w, h, memDc, 0, 0, SRCCOPY);
  // The memory DC gets its original bitmap back before the composed bitmap is deleted.
  SelectObject(memDc, kept);
  DeleteObject(memBitmap);
  DeleteDC(memDc);
  if (!dc) ReleaseDC(window, target);
}

}  // namespace png_control
