#include "toolkit/color_picker.h"

#include <commdlg.h>

#include "toolkit/common_dialogs.h"
#include "toolkit/form.h"

namespace tk {

void ColorPicker::create(Form& form, const ControlSpec& spec, COLORREF initial) {
  color_ = initial;
  createChild(form, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, spec);
  // The button keeps its behaviour (focus, keyboard, BM_CLICK); only its face is ours.
  subclassWindow();
}

void ColorPicker::setColor(COLORREF color) {
  color_ = color;
  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void ColorPicker::pick(COLORREF color) {
  setColor(color);
  if (onColorChanged) onColorChanged();
}

void ColorPicker::chooseColor() {
  // The dialog's sixteen custom colors are kept for the whole run, as users expect.
  static COLORREF custom[16] = {};
  CHOOSECOLORW cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = form_ ? form_->handle() : nullptr;
  cc.rgbResult = color_;
  cc.lpCustColors = custom;
  cc.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
  if (ShowColorDialog(&cc)) pick(cc.rgbResult & 0x00FFFFFF);
}

bool ColorPicker::onCommand(WORD code) {
  if (code != BN_CLICKED) return false;
  chooseColor();
  return true;
}

void ColorPicker::paint(HDC dc) {
  RECT r;
  GetClientRect(hwnd_, &r);
  bool pushed = (SendMessageW(hwnd_, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
  DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
  RECT swatch{r.left + 4, r.top + 4, r.right - 4, r.bottom - 4};
  if (pushed) OffsetRect(&swatch, 1, 1);
  HBRUSH fill = CreateSolidBrush(color_);
  FillRect(dc, &swatch, fill);
  DeleteObject(fill);
  FrameRect(dc, &swatch, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  if (GetFocus() == hwnd_) {
    RECT focus{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    DrawFocusRect(dc, &focus);
  }
}

LRESULT ColorPicker::handleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
      // The focus before the button takes the capture, as for the image buttons.
      if (GetFocus() != hwnd_) SetFocus(hwnd_);
      break;
    case BM_SETSTATE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      // The button would redraw its own face for these; ours is repainted instead.
      LRESULT r = Window::handleMessage(msg, wp, lp);
      InvalidateRect(hwnd_, nullptr, FALSE);
      return r;
    }
    default:
      break;
  }
  return Window::handleMessage(msg, wp, lp);
}

}  // namespace tk
