/*
 * Wraps a system auto-check button. The button ticks or clears itself on each click before onClick
 * runs, so checked() already gives the new state.
 */
#include "toolkit/check_box.h"

#include "toolkit/font.h"

namespace tk {

void CheckBox::create(Form& form, const ControlSpec& spec, bool isChecked) {
  createChild(form, "BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 0, spec);
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(UiFont()), FALSE);
  setChecked(isChecked);
}

bool CheckBox::checked() const {
  // With no window this reads as unchecked, and so does an indeterminate state.
  return hwnd_ && SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CheckBox::setChecked(bool isChecked) {
  if (hwnd_) SendMessageW(hwnd_, BM_SETCHECK, isChecked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool CheckBox::onCommand(WORD code) {
  if (code != BN_CLICKED) return false;
  if (onClick) onClick();
  return true;
}

}  // namespace tk
