#include "tests/e2e/e2e_helpers.h"

#include <commctrl.h>

namespace e2e {

using testsupport::WaitUntil;

HWND MainButton(PlayerProcess& p, int x, int y, const char* text) {
  return p.childAt(p.mainWindow(), x, y, text);
}

void Click(HWND button) { PostMessageA(button, BM_CLICK, 0, 0); }

HWND PlaylistList(PlayerProcess& p) {
  HWND list = p.playlistWindow();
  return list ? FindWindowExA(list, nullptr, WC_LISTVIEWA, nullptr) : nullptr;
}

std::vector<std::vector<std::string>> Rows(PlayerProcess& p) {
  HWND list = PlaylistList(p);
  return list ? testsupport::ReadListRows(list, 3) : std::vector<std::vector<std::string>>{};
}

bool WaitForRowCount(PlayerProcess& p, size_t count) {
  HWND list = PlaylistList(p);
  return WaitUntil(
      [&] { return static_cast<size_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)) == count; },
      kWait);
}

std::string LabelAt(PlayerProcess& p, int x, int y) {
  HWND h = p.childAt(p.mainWindow(), x, y);
  return h ? testsupport::WindowText(h) : std::string("<none>");
}

HWND BarAt(PlayerProcess& p, int x, int y, int width) {
  for (HWND c = GetWindow(p.mainWindow(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r = testsupport::RectInParent(c);
    if (r.left == x && r.top == y && r.right - r.left == width && IsWindowVisible(c)) return c;
  }
  return nullptr;
}

bool PickFromPopupMenu(PlayerProcess& p, HWND target, HWND owner, int x, int y, int downs) {
  // Opened once the activation has settled: a late change of it would close the menu.
  if (!p.settledForeground()) return false;
  PostMessageA(target, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
  PostMessageA(target, WM_RBUTTONUP, 0, MAKELPARAM(x, y));
  bool open = WaitUntil(
      [&] {
        for (HWND h : testsupport::TopLevelWindowsOf(p.pid())) {
          char cls[32] = {};
          GetClassNameA(h, cls, sizeof cls);
          if (std::string(cls) == "#32768" && IsWindowVisible(h)) return true;
        }
        return false;
      },
      kWait);
  if (!open) return false;
  for (int i = 0; i < downs; ++i) PostMessageA(owner, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageA(owner, WM_KEYDOWN, VK_RETURN, 0);
  return true;
}

long Close(PlayerProcess& p) {
  Click(MainButton(p, 283, 2, "关闭"));
  return p.waitForExit(kWait);
}

}  // namespace e2e
