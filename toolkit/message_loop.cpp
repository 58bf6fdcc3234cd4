#include "toolkit/message_loop.h"
#include "text/utf8.h"

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include "toolkit/form.h"

namespace tk {

namespace {

// A key pressed on a button of one of our forms, other than the Space that presses it, is
// the form's: the button has no use for it, and the form's keys (the arrows, Ctrl+O) must
// not stop working because a click left the focus on a button. The message is readdressed
// to the form before it is translated, so the characters it makes go there too.
void HandOverToForm(MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return;
  if (msg.wParam == VK_SPACE || !msg.hwnd) return;
  HWND form = GetAncestor(msg.hwnd, GA_ROOT);
  if (!form || form == msg.hwnd) return;
  wchar_t name[32] = {};
  GetClassNameW(form, name, 32);
  if (text::Utf8(name) != Form::kClassName) return;
  const LRESULT code =
      SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
  if (!(code & DLGC_BUTTON) || (code & DLGC_WANTALLKEYS)) return;
  msg.hwnd = form;
}

}  // namespace

void Initialise() {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_TAB_CLASSES |
                                           ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&icc);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}

int RunMessageLoop() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    HandOverToForm(msg);
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

void ProcessPendingMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Leave the quit request for the main loop.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    HandOverToForm(msg);
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void Quit(int exitCode) { PostQuitMessage(exitCode); }

int ShowMessageBox(const std::string& text, const std::string& title, unsigned style) {
  return MessageBoxW(GetActiveWindow(), text::Wide(text).c_str(), text::Wide(title).c_str(), style);
}

}  // namespace tk
