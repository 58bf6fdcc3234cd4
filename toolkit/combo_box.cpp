/*
 * Wraps a system drop-down list. Items are added once, at creation. The selection is read and set
 * by index, and a change of selection is passed to onChange.
 */
#include "toolkit/combo_box.h"

#include "text/utf8.h"
#include "toolkit/font.h"

namespace tk {

void ComboBox::create(Form& form, const ControlSpec& spec, const std::vector<std::string>& items) {
  createChild(form, "COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, spec);
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(UiFont()), FALSE);
  // Each temporary wide string lives until its CB_ADDSTRING returns. Without CBS_SORT the items
  // keep their given order, so index i is items[i].
  for (const std::string& item : items)
    SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text::Wide(item).c_str()));
}

int ComboBox::selected() const {
  if (!hwnd_) return -1;
  const LRESULT index = SendMessageW(hwnd_, CB_GETCURSEL, 0, 0);
  return index == CB_ERR ? -1 : static_cast<int>(index);
}

void ComboBox::setSelected(int index) {
  if (hwnd_) SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int ComboBox::itemCount() const {
  return hwnd_ ? static_cast<int>(SendMessageW(hwnd_, CB_GETCOUNT, 0, 0)) : 0;
}

bool ComboBox::onCommand(WORD code) {
  if (code != CBN_SELCHANGE) return false;
  if (onChange) onChange();
  return true;
}

}  // namespace tk
