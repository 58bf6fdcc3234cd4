// PngControl's operations on the window itself: a tooltip, moving and resizing, creation.
#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

#include "skin/png_control.h"

// Null until the first SetToolTip creates it; each control's tool is added to this one window.
HWND ToolTipWindow = nullptr;

using png_control::Property;
using png_control::SetPropertyValue;

// The record layout that ends with lParam, as every comctl32 version accepts it.
static TTTOOLINFOA ToolRecord(HWND control, const std::string& text) {
  TTTOOLINFOA tool{};
  tool.cbSize = TTTOOLINFOA_V2_SIZE;
  tool.hwnd = control;
  tool.uId = 0;
  tool.lpszText = const_cast<char*>(text.c_str());
  return tool;
}

void PngControl::SetToolTip(const std::string& text, std::optional<int> placement) {
  if (!ToolTipWindow) {
    // The tooltip class exists only once common controls are initialised.
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    ToolTipWindow = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, "", 0, 0, 0, 0, 0, nullptr,
                                    nullptr, nullptr, nullptr);
    // A maximum width lets a long tip wrap over lines up to 1024 pixels wide.
    SendMessageA(ToolTipWindow, TTM_SETMAXTIPWIDTH, 0, 1024);
  }
  // The flag marks a control whose tool is already added, so a later call only updates the text
  // and ignores placement.
  if (!Property(window, png_property::kToolTips)) {
    SetPropertyValue(window, png_property::kToolTips, 1);
    int where = placement.value_or(1);
    TTTOOLINFOA tool = ToolRecord(window, text);
    tool.uFlags = TTF_SUBCLASS;
    // Bit 0 of placement decides: the default 1 keeps the tip at the cursor, while an even value
    // such as 2 centres it below the control.
    if ((where & 1) == 0) tool.uFlags |= TTF_CENTERTIP;
    GetClientRect(window, &tool.rect);
    SendMessageA(ToolTipWindow, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  } else {
    TTTOOLINFOA tool = ToolRecord(window, text);
    SendMessageA(ToolTipWindow, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void PngControl::Move(std::optional<int> x, std::optional<int> y, std::optional<int> width,
                      std::optional<int> height, std::optional<bool> noRedraw) {
  RECT r{};
  GetWindowRect(window, &r);
  POINT corner{r.left, r.top};
  // SetWindowPos places a child in its parent's client coordinates, so the current corner is
  // converted from screen coordinates.
  if (HWND parent = GetParent(window)) ScreenToClient(parent, &corner);
  UINT flags = SWP_NOZORDER;
  if (noRedraw.value_or(false)) flags |= SWP_NOREDRAW;
  // A value left out keeps the current one: Move(10) goes to x 10 at the current y and, with width
  // and height both absent, keeps the size.
  if (!x && !y) flags |= SWP_NOMOVE;
  if (!width && !height) flags |= SWP_NOSIZE;
  SetWindowPos(window, nullptr, x.value_or(corner.x), y.value_or(corner.y),
               width.value_or(r.right - r.left), height.value_or(r.bottom - r.top), flags);
}

HWND PngControl::Create(HWND parent, int x, int y, int width, int height,
                        std::optional<std::string> text) {
  HWND created = CreateWindowExA(WS_EX_TRANSPARENT, "Button", text ? text->c_str() : nullptr,
                                 WS_CHILD | WS_VISIBLE, x, y, width, height, parent, nullptr,
                                 nullptr, nullptr);
  AttachImageButton(created);
  return created;
}
