// A pop-up menu shown at the mouse pointer; items run their handlers when chosen.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace tk {

class PopupMenu {
 public:
  ~PopupMenu();
  void setTitle(const std::string& title) { title_ = title; }
  const std::string& title() const { return title_; }
  // "-" adds a separator line.
  void addItem(const std::string& text, std::function<void()> handler = {});
  // Shows the menu at the pointer's screen position, owned by `owner`, and runs the
  // chosen item's handler after the menu has closed.
  void popupAtCursor(HWND owner);
  HMENU handle();

 private:
  struct Item {
    std::string text;
    std::function<void()> handler;
  };
  std::string title_;
  std::vector<Item> items_;
  HMENU menu_ = nullptr;
};

}  // namespace tk
