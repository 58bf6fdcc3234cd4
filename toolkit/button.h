// A push button; its text is its window text (hidden once the skin draws it).
#pragma once
#include <functional>

#include "toolkit/control.h"

namespace tk {

class Button : public Control {
 public:
  void create(Form& form, const ControlSpec& spec);
  void click() { SendMessageW(hwnd_, BM_CLICK, 0, 0); }
  std::function<void()> onClick;
  bool onCommand(WORD code) override;
};

}  // namespace tk
