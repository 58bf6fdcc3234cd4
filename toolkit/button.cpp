#include "toolkit/button.h"

#include "toolkit/font.h"

namespace tk {

void Button::create(Form& form, const ControlSpec& spec) {
  createChild(form, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, spec);
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(UiFont()), FALSE);
}

bool Button::onCommand(WORD code) {
  // Owner-drawn (skinned) buttons report the second click of a quick pair as a
  // double-click; to the user it is simply another click.
  if (code != BN_CLICKED && code != BN_DOUBLECLICKED) return false;
  if (onClick) onClick();
  return true;
}

}  // namespace tk
