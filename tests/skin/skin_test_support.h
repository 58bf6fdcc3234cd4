// A real top-level window with push buttons for the image-button tests, and pixel reading.
#pragma once
#include <windows.h>

#include <string>

#include "skin/image_window_class.h"
#include "skin/memory_stream.h"
#include "skin/png_control.h"
#include "skin/skin_images.h"
#include "tests/support/test_paths.h"
#include "tests/support/wait.h"

namespace skintest {

constexpr COLORREF kBackground = RGB(50, 50, 50);

// GDI+ and the window classes, once per test program.
inline void StartOnce() {
  static bool done = false;
  if (done) return;
  StartImageDecoding();
  RegisterImageWindowClass();
  done = true;
}

inline std::string Fixture(const std::string& name) {
  return testsupport::BinaryDir() + "\\tests\\skin\\fixtures\\" + name;
}

inline GpImageHandle FixtureImage(const std::string& name) {
  return LoadImageFromData(ReadImageFile(Fixture(name)));
}

// Lets every pending paint and posted message run.
inline void Settle() { testsupport::RunPendingMessages(); }

// A visible dark-grey top-level window that records the buttons' click notifications.
class TestWindow {
 public:
  TestWindow(int width = 200, int height = 100) {
    StartOnce();
    static bool registered = false;
    if (!registered) {
      WNDCLASSEXA wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = &TestWindow::Proc;
      wc.hInstance = GetModuleHandleA(nullptr);
      wc.hbrBackground = CreateSolidBrush(kBackground);
      wc.lpszClassName = "LyrafenSkinTestWindow";
      RegisterClassExA(&wc);
      registered = true;
    }
    hwnd = CreateWindowExA(0, "LyrafenSkinTestWindow", "skin test",
                           WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, width, height,
                           nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    clicks() = 0;
    Settle();
  }
  ~TestWindow() { DestroyWindow(hwnd); }
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND button(int x, int y, int w, int h, const char* text = "Caption") const {
    return CreateWindowExA(0, "BUTTON", text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, x, y, w, h,
                           hwnd, nullptr, GetModuleHandleA(nullptr), nullptr);
  }

  // Paints everything now, parent first, and returns once it is on the window.
  void repaint() const {
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    UpdateWindow(hwnd);
    Settle();
  }

  COLORREF pixel(int x, int y) const {
    HDC dc = GetDC(hwnd);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return c;
  }

  static int& clicks() {
    static int n = 0;
    return n;
  }

  HWND hwnd = nullptr;

 private:
  static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_COMMAND && HIWORD(wp) == BN_CLICKED) ++clicks();
    return DefWindowProcA(w, m, wp, lp);
  }
};

}  // namespace skintest
