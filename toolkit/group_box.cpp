#include "toolkit/group_box.h"

#include "toolkit/font.h"

namespace tk {

void GroupBox::create(Form& form, const ControlSpec& spec) {
  createChild(form, "BUTTON", BS_GROUPBOX | WS_CLIPSIBLINGS, 0, spec);
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(UiFont()), FALSE);
  subclassWindow();
}

LRESULT GroupBox::handleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  // A group box erases with the button class's face color; inside a form of another
  // color (a tab page's) it must erase with the form's.
  if (msg == WM_ERASEBKGND) {
    fillWithFormBackground(reinterpret_cast<HDC>(wp));
    return 1;
  }
  return Window::handleMessage(msg, wp, lp);
}

ControlSpec GroupBox::inside(const ControlSpec& spec) const {
  ControlSpec placed = spec;
  placed.left += left();
  placed.top += top();
  return placed;
}

}  // namespace tk
