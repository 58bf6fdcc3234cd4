// A color picker: a push button showing its color as a swatch; a click opens the system
// color dialog, and a color picked there becomes the picker's color.
#pragma once
#include <functional>

#include "toolkit/control.h"

namespace tk {

class ColorPicker : public Control {
 public:
  void create(Form& form, const ControlSpec& spec, COLORREF initial);

  COLORREF color() const { return color_; }
  // Shows `color` without firing the event.
  void setColor(COLORREF color);
  // What a pick in the dialog does: the picker takes the color, then onColorChanged runs.
  // Tests and the dialog both come through here.
  void pick(COLORREF color);
  // Opens the color dialog at the current color (modal); picks what the user chooses.
  void chooseColor();

  // Fires every time the user picks a color in the dialog, the same one included.
  std::function<void()> onColorChanged;

  bool onCommand(WORD code) override;

 protected:
  LRESULT handleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  bool paintsItself() const override { return true; }
  void paint(HDC dc) override;

 private:
  COLORREF color_ = 0;
};

}  // namespace tk
