#include "toolkit/window.h"

#include <set>

namespace tk {

void RegisterWindowClass(const WindowClass& windowClass) {
  static std::set<std::string> registered;
  if (!registered.insert(windowClass.name).second) return;
  WNDCLASSEXA record{};
  record.cbSize = sizeof record;
  record.style = windowClass.style;
  record.lpfnWndProc = windowClass.procedure ? windowClass.procedure : &Window::Procedure;
  record.hInstance = GetModuleHandleA(nullptr);
  record.hCursor = windowClass.cursor ? LoadCursorA(nullptr, windowClass.cursor) : nullptr;
  record.hIcon = windowClass.icon ? LoadIconA(nullptr, windowClass.icon) : nullptr;
  record.hbrBackground = windowClass.background;
  record.lpszClassName = windowClass.name;
  RegisterClassExA(&record);
}

std::string WindowText(HWND window) {
  if (!window) return {};
  int n = GetWindowTextLengthA(window);
  std::string s(static_cast<size_t>(n) + 1, '\0');
  n = GetWindowTextA(window, s.data(), n + 1);
  s.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return s;
}

Window::~Window() {
  if (bound_ && hwnd_) SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
}

HWND Window::createWindow(const WindowClass& windowClass, DWORD exStyle, const std::string& text,
                          DWORD style, int left, int top, int width, int height, HWND parent) {
  RegisterWindowClass(windowClass);
  // An object drives one window at a time: a window it made before is let go.
  if (bound_ && hwnd_) SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
  bound_ = false;
  // The object is bound in WM_NCCREATE, so it sees every message of the window.
  hwnd_ = CreateWindowExA(exStyle, windowClass.name, text.c_str(), style, left, top, width, height,
                          parent, nullptr, GetModuleHandleA(nullptr), this);
  if (!hwnd_) bound_ = false;
  return hwnd_;
}

LRESULT Window::handleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  return DefWindowProcA(hwnd_, msg, wp, lp);
}

LRESULT CALLBACK Window::Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Window* self = nullptr;
  if (msg == WM_NCCREATE) {
    self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
    if (self) {
      self->hwnd_ = hwnd;
      self->bound_ = true;
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
  } else {
    self = reinterpret_cast<Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  }
  // A window made without an object, or whose object is gone.
  if (!self) return DefWindowProcA(hwnd, msg, wp, lp);
  LRESULT result = self->handleMessage(msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    // Nothing reaches the object through this handle again; the system may give the
    // handle to another window.
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    self->bound_ = false;
  }
  return result;
}

}  // namespace tk
