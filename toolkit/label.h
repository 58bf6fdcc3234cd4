// A plain text label whose background colour can be set (colour swatches, captions).
#pragma once
#include "toolkit/control.h"

namespace tk {

class Label : public Control {
 public:
  ~Label() override;
  void create(Form& form, const ControlSpec& spec);
  COLORREF backgroundColour() const { return colour_; }
  bool hasBackgroundColour() const { return brush_ != nullptr; }
  void setBackgroundColour(COLORREF colour);
  HBRUSH onColor(HDC dc) override;

 private:
  HBRUSH brush_ = nullptr;
  COLORREF colour_ = 0;
};

}  // namespace tk
