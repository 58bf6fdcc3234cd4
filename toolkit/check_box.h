// A check box (BUTTON, BS_AUTOCHECKBOX): its text beside a box that a click ticks or clears.
#pragma once
#include <functional>

#include "toolkit/control.h"

namespace tk {

class CheckBox : public Control {
 public:
  void create(Form& form, const ControlSpec& spec, bool checked);
  bool checked() const;
  void setChecked(bool checked);
  // A click changed the tick (the new state is checked()).
  std::function<void()> onClick;
  bool onCommand(WORD code) override;
};

}  // namespace tk
