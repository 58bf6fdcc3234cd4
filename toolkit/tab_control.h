// A tab control (SysTabControl32) whose pages are sets of the form's own controls: the
// controls of the current page are shown, those of the other pages hidden.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "toolkit/control.h"

namespace tk {

class TabControl : public Control {
 public:
  void create(Form& form, const ControlSpec& spec, const std::vector<std::string>& pageTitles);
  // `control` belongs to `page` and lies above the tab control.
  void addToPage(int page, Control& control);

  // The color the control fills its page area with (the system's face color, or white
  // under some themes): the form behind the pages' controls should have it too.
  COLORREF bodyColor() const;

  int pageCount() const { return static_cast<int>(pages_.size()); }
  int currentPage() const;
  // Selects the page as a click on its tab would; an index with no page changes nothing.
  void setCurrentPage(int page);
  std::function<void()> onPageChanged;

  bool onNotify(NMHDR* hdr, LRESULT* result) override;

 private:
  void showPage(int page);
  std::vector<std::vector<Control*>> pages_;
};

}  // namespace tk
