// A text label drawn straight onto its form's background, in the form's color.
#pragma once
#include <functional>

#include "toolkit/control.h"

namespace tk {

enum class Align { Left, Centre, Right };

class TransparentLabel : public Control {
 public:
  void create(Form& form, const ControlSpec& spec, Align align);
  COLORREF textColor() const { return color_; }
  void setTextColor(COLORREF color);
  std::function<void()> onLeftButtonDown;

  static constexpr const char* kClassName = "LyrafenTransparentLabel";

 protected:
  LRESULT handleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  bool paintsItself() const override { return true; }
  void paint(HDC dc) override;

 private:
  Align align_ = Align::Left;
  COLORREF color_ = RGB(128, 224, 0);
};

}  // namespace tk
