/*
 * Keeps item texts and handlers and builds the Windows menu only when it is needed. Each added
 * item discards the built menu, so the next show rebuilds it.
 */
#include "toolkit/popup_menu.h"
#include "text/utf8.h"

namespace tk {

PopupMenu::~PopupMenu() {
  if (menu_) DestroyMenu(menu_);
}

void PopupMenu::addItem(const std::string& text, std::function<void()> handler) {
  items_.push_back({text, std::move(handler)});
  if (menu_) {
    DestroyMenu(menu_);
    menu_ = nullptr;
  }
}

HMENU PopupMenu::handle() {
  if (menu_) return menu_;
  menu_ = CreatePopupMenu();
  // Command IDs are the index plus one, because TrackPopupMenu returns zero when nothing is
  // chosen.
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].text == "-")
      AppendMenuW(menu_, MF_SEPARATOR, 0, nullptr);
    else
      AppendMenuW(menu_, MF_STRING, i + 1, text::Wide(items_[i].text).c_str());
  }
  return menu_;
}

void PopupMenu::popupAtCursor(HWND owner) {
  POINT pt;
  GetCursorPos(&pt);
  HMENU menu = handle();
  // The owner must be foreground for the menu to close when the user clicks elsewhere.
  SetForegroundWindow(owner);
  UINT id = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, pt.x,
                     pt.y, 0, owner, nullptr));
  // A null message to the owner lets a menu shown later close properly.
  PostMessageW(owner, WM_NULL, 0, 0);
  if (id >= 1 && id <= items_.size() && items_[id - 1].handler) items_[id - 1].handler();
}

}  // namespace tk
