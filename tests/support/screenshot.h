// Saves what a window shows on screen as a 24-bit BMP file, for a person to look at.
#pragma once
#include <windows.h>

#include <string>

namespace testsupport {

// Copies the window's screen area (frame included); false when nothing could be saved.
bool SaveWindowScreenshot(HWND window, const std::string& bmpPath);
// The color on screen at a point of the window's client area.
COLORREF ScreenPixel(HWND window, int x, int y);

}  // namespace testsupport
