// What a screen reader learns of an image button: it draws its own face, so the system's
// proxy for a push button may find no text to read. The button answers WM_GETOBJECT for
// its client area with an object of its own: its name is the button's tooltip (or its
// caption without one), its role a push button's, and its state, place and default action
// (a click) the window's.
#pragma once
#include <windows.h>

#include <string>

namespace tk {

// The LRESULT for WM_GETOBJECT(wp, OBJID_CLIENT) on `button`, named `name` (ANSI text);
// 0 when no object could be made (the system then answers with its own).
LRESULT AccessibleButtonResult(HWND button, const std::string& name, WPARAM wp);

}  // namespace tk
