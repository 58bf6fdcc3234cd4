// A group box: a captioned frame around other controls of the form.
#pragma once
#include "toolkit/control.h"

namespace tk {

class GroupBox : public Control {
 public:
  void create(Form& form, const ControlSpec& spec);
  // A place given relative to the box's top-left corner, in the form's coordinates.
  ControlSpec inside(const ControlSpec& spec) const;

 protected:
  LRESULT handleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
};

}  // namespace tk
