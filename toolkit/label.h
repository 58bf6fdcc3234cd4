// A plain text label whose background color can be set (color swatches, captions).
#pragma once
#include "toolkit/control.h"

namespace tk {

class Label : public Control {
 public:
  ~Label() override;
  void create(Form& form, const ControlSpec& spec);
  COLORREF backgroundColor() const { return color_; }
  bool hasBackgroundColor() const { return brush_ != nullptr; }
  void setBackgroundColor(COLORREF color);
  HBRUSH onColor(HDC dc) override;

 private:
  HBRUSH brush_ = nullptr;
  COLORREF color_ = 0;
};

}  // namespace tk
