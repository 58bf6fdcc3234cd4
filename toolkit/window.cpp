#include "toolkit/window.h"

#include <commctrl.h>

#include <set>

#include "text/utf8.h"

namespace tk {

void RegisterWindowClass(const WindowClass& windowClass) {
  static std::set<std::string> registered;
  if (!registered.insert(windowClass.name).second) return;
  // Classes are registered wide, so their windows get UTF-16 text in every message.
  const std::wstring name = text::Wide(windowClass.name);
  WNDCLASSEXW record{};
  record.cbSize = sizeof record;
  record.style = windowClass.style;
  record.lpfnWndProc = windowClass.procedure ? windowClass.procedure : &Window::Procedure;
  record.hInstance = GetModuleHandleW(nullptr);
  // The system's cursors and icons are numbers, the same in either form.
  record.hCursor = windowClass.cursor
                       ? LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(windowClass.cursor))
                       : nullptr;
  record.hIcon =
      windowClass.icon ? LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(windowClass.icon)) : nullptr;
  record.hbrBackground = windowClass.background;
  record.lpszClassName = name.c_str();
  RegisterClassExW(&record);
}

std::string WindowText(HWND window) {
  if (!window) return {};
  int n = GetWindowTextLengthW(window);
  std::wstring s(static_cast<size_t>(n) + 1, L'\0');
  n = GetWindowTextW(window, s.data(), n + 1);
  s.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return text::Utf8(s);
}

Window::~Window() { letGo(); }

void Window::letGo() {
  if (hwnd_ && binding_ == Binding::OwnClass) SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  if (hwnd_ && binding_ == Binding::Subclass) RemoveWindowSubclass(hwnd_, &SubclassProcedure, 0);
  binding_ = Binding::None;
}

HWND Window::createWindow(const WindowClass& windowClass, DWORD exStyle, const std::string& text,
                          DWORD style, int left, int top, int width, int height, HWND parent) {
  RegisterWindowClass(windowClass);
  // An object drives one window at a time: a window it made before is let go.
  letGo();
  // The object is bound in WM_NCCREATE, so it sees every message of the window.
  hwnd_ = CreateWindowExW(exStyle, text::Wide(windowClass.name).c_str(), text::Wide(text).c_str(),
                          style, left, top, width, height, parent, nullptr,
                          GetModuleHandleW(nullptr), this);
  if (!hwnd_) binding_ = Binding::None;
  return hwnd_;
}

void Window::subclassWindow() {
  if (!hwnd_ || binding_ != Binding::None) return;
  if (SetWindowSubclass(hwnd_, &SubclassProcedure, 0, reinterpret_cast<DWORD_PTR>(this)))
    binding_ = Binding::Subclass;
}

LRESULT Window::handleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT && paintsItself()) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    paint(dc);
    EndPaint(hwnd_, &ps);
    return 0;
  }
  if (binding_ == Binding::Subclass) return DefSubclassProc(hwnd_, msg, wp, lp);
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

LRESULT Window::dispatch(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = handleMessage(msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    // Nothing reaches the object through this handle again; the system may give the
    // handle to another window.
    letGo();
    hwnd_ = nullptr;
  }
  return result;
}

LRESULT CALLBACK Window::Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Window* self = nullptr;
  if (msg == WM_NCCREATE) {
    self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    if (self) {
      self->hwnd_ = hwnd;
      self->binding_ = Binding::OwnClass;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
  } else {
    self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  // A window made without an object, or whose object is gone.
  if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
  return self->dispatch(msg, wp, lp);
}

LRESULT CALLBACK Window::SubclassProcedure(HWND, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                           DWORD_PTR self) {
  return reinterpret_cast<Window*>(self)->dispatch(msg, wp, lp);
}

}  // namespace tk
