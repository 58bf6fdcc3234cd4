/*
 * Shared behaviour of child controls. A control's window is made either from a system class or
 * from a toolkit class, and the form registers the control either way. Getters read geometry from
 * the live window, taking its screen rectangle and mapping it into the parent, so each getter is a
 * window-system query. Setters skip calls that would change nothing.
 */
#include "toolkit/control.h"
#include "text/utf8.h"

#include "toolkit/form.h"

namespace tk {

void Control::createChild(Form& form, const char* systemClass, DWORD style, DWORD exStyle,
                          const ControlSpec& spec) {
  form_ = &form;
  if (spec.visible) style |= WS_VISIBLE;
  letGo();  // a window made before, if any, is left to itself
  // A failed creation leaves hwnd_ null, yet the form still adopts the control. The geometry and
  // visibility members then return zeros or do nothing.
  hwnd_ = CreateWindowExW(exStyle, text::Wide(systemClass).c_str(), text::Wide(spec.text).c_str(),
                          WS_CHILD | style, spec.left, spec.top, spec.width, spec.height,
                          form.handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  form.adopt(this);
}

void Control::createChild(Form& form, const WindowClass& toolkitClass, DWORD style, DWORD exStyle,
                          const ControlSpec& spec) {
  form_ = &form;
  if (spec.visible) style |= WS_VISIBLE;
  createWindow(toolkitClass, exStyle, spec.text, WS_CHILD | style, spec.left, spec.top, spec.width,
               spec.height, form.handle());
  form.adopt(this);
}

void Control::fillWithFormBackground(HDC dc) const {
  RECT r;
  GetClientRect(hwnd_, &r);
  HBRUSH brush = CreateSolidBrush(form_ ? form_->background() : RGB(0, 0, 0));
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void Control::show(bool visible) {
  if (hwnd_) ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE);
}

bool Control::visible() const { return hwnd_ && IsWindowVisible(hwnd_); }

std::string Control::text() const { return WindowText(hwnd_); }

void Control::setText(const std::string& text) {
  // Labels are rewritten every second with mostly the same text: an unchanged text is
  // neither set nor drawn again.
  if (hwnd_ && text != this->text()) SetWindowTextW(hwnd_, text::Wide(text).c_str());
}

RECT Control::rectInParent() const {
  RECT r{};
  if (!hwnd_) return r;
  GetWindowRect(hwnd_, &r);
  // Mapping two points converts both corners of the RECT in one call. For example, a control at
  // screen (300,200) in a parent whose client origin is at screen (100,50) gets left 200 and top
  // 150.
  MapWindowPoints(HWND_DESKTOP, GetParent(hwnd_), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

int Control::left() const { return rectInParent().left; }
int Control::top() const { return rectInParent().top; }
int Control::width() const {
  RECT r = rectInParent();
  return r.right - r.left;
}
int Control::height() const {
  RECT r = rectInParent();
  return r.bottom - r.top;
}

void Control::setBounds(int left, int top, int width, int height) {
  if (!hwnd_) return;
  // Moving a window to where it already is still costs a round through the window system.
  RECT r = rectInParent();
  if (r.left == left && r.top == top && r.right - r.left == width && r.bottom - r.top == height)
    return;
  MoveWindow(hwnd_, left, top, width, height, TRUE);
}

void Control::setLeft(int l) {
  RECT r = rectInParent();
  setBounds(l, r.top, r.right - r.left, r.bottom - r.top);
}

void Control::setWidth(int w) {
  RECT r = rectInParent();
  // A negative width becomes 0. The position and height are kept from the current window.
  setBounds(r.left, r.top, w < 0 ? 0 : w, r.bottom - r.top);
}

}  // namespace tk
