/*
 * Captures what is on screen rather than what a window paints. SaveWindowScreenshot copies a
 * window's screen rectangle through a memory DC into a 24-bit DIB section and writes it after the
 * file and info headers. ScreenPixel reads one screen pixel at a client-area point. Both read the
 * desktop's device context, so anything covering the window shows up too.
 */
#include "tests/support/screenshot.h"
#include "tests/support/test_paths.h"

#include <cstdio>
#include <vector>

namespace testsupport {

bool SaveWindowScreenshot(HWND window, const std::string& bmpPath) {
  RECT r;
  if (!GetWindowRect(window, &r)) return false;
  int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return false;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = h;  // bottom-up, as BMP files store rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  // The blit may still be queued, and the bits are read directly below, so GDI's batch has to
  // finish first.
  GdiFlush();
  // BMP rows are padded to four bytes: a width of 101 gives 303 bytes of pixels, stored as 304.
  const DWORD stride = static_cast<DWORD>((w * 3 + 3) & ~3);
  const DWORD imageSize = stride * static_cast<DWORD>(h);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info.bmiHeader;
  file.bfSize = file.bfOffBits + imageSize;
  info.bmiHeader.biSizeImage = imageSize;
  bool saved = false;
  if (FILE* f = OpenFile(bmpPath, "wb")) {
    saved = std::fwrite(&file, sizeof file, 1, f) == 1 &&
            std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, f) == 1 &&
            std::fwrite(bits, imageSize, 1, f) == 1;
    std::fclose(f);
  }
  // The bitmap is taken back out of the memory DC before it is deleted.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return saved;
}

COLORREF ScreenPixel(HWND window, int x, int y) {
  POINT p{x, y};
  ClientToScreen(window, &p);
  HDC screen = GetDC(nullptr);
  COLORREF c = GetPixel(screen, p.x, p.y);
  ReleaseDC(nullptr, screen);
  return c;
}

}  // namespace testsupport
