// A text label drawn straight onto its form's background, in the form's colour.
#pragma once
#include <functional>

#include "toolkit/control.h"

namespace tk {

enum class Align { Left, Centre, Right };

class TransparentLabel : public Control {
 public:
  void create(Form& form, const ControlSpec& spec, Align align);
  COLORREF textColour() const { return colour_; }
  void setTextColour(COLORREF colour);
  std::function<void()> onLeftButtonDown;

  static void registerClass();
  static constexpr const char* kClassName = "LyrafenTransparentLabel";

 private:
  static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  void paint(HDC dc);
  Align align_ = Align::Left;
  COLORREF colour_ = RGB(128, 224, 0);
};

}  // namespace tk
