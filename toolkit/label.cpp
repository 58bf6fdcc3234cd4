/*
 * A left-aligned static text in the UI font; a chosen background color is kept as a solid brush
 * that the label owns.
 */
#include "toolkit/label.h"

#include "toolkit/font.h"

namespace tk {

Label::~Label() {
  if (brush_) DeleteObject(brush_);
}

void Label::create(Form& form, const ControlSpec& spec) {
  createChild(form, "STATIC", SS_LEFT | SS_NOPREFIX, 0, spec);
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(UiFont()), FALSE);
}

void Label::setBackgroundColor(COLORREF color) {
  color_ = color;
  // The old brush is deleted before its replacement is made, so only one is ever held.
  if (brush_) DeleteObject(brush_);
  brush_ = CreateSolidBrush(color);
  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

HBRUSH Label::onColor(HDC dc) {
  if (!brush_) return nullptr;
  SetBkColor(dc, color_);
  return brush_;
}

}  // namespace tk
