#include "toolkit/group_box.h"

#include <commctrl.h>

#include "toolkit/font.h"
#include "toolkit/form.h"

namespace tk {

// A group box erases with the button class's face color; inside a form of another
// color (a tab page's) it must erase with the form's.
static LRESULT CALLBACK EraseWithForm(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                      DWORD_PTR form) {
  if (msg == WM_ERASEBKGND) {
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH brush = CreateSolidBrush(reinterpret_cast<Form*>(form)->background());
    FillRect(reinterpret_cast<HDC>(wp), &r, brush);
    DeleteObject(brush);
    return 1;
  }
  if (msg == WM_NCDESTROY) RemoveWindowSubclass(hwnd, &EraseWithForm, 1);
  return DefSubclassProc(hwnd, msg, wp, lp);
}

void GroupBox::create(Form& form, const ControlSpec& spec) {
  createChild(form, "BUTTON", BS_GROUPBOX | WS_CLIPSIBLINGS, 0, spec);
  SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(UiFont()), FALSE);
  SetWindowSubclass(hwnd_, &EraseWithForm, 1, reinterpret_cast<DWORD_PTR>(&form));
}

ControlSpec GroupBox::inside(const ControlSpec& spec) const {
  ControlSpec placed = spec;
  placed.left += left();
  placed.top += top();
  return placed;
}

}  // namespace tk
