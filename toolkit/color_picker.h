// A colour picker: a push button showing its colour as a swatch; a click opens the system
// colour dialog, and a colour picked there becomes the picker's colour.
#pragma once
#include <functional>

#include "toolkit/control.h"

namespace tk {

class ColorPicker : public Control {
 public:
  ~ColorPicker() override;
  void create(Form& form, const ControlSpec& spec, COLORREF initial);

  COLORREF colour() const { return colour_; }
  // Shows `colour` without firing the event.
  void setColour(COLORREF colour);
  // What a pick in the dialog does: the picker takes the colour, then onColourChanged runs.
  // Tests and the dialog both come through here.
  void pick(COLORREF colour);
  // Opens the colour dialog at the current colour (modal); picks what the user chooses.
  void chooseColour();

  // Fires every time the user picks a colour in the dialog, the same one included.
  std::function<void()> onColourChanged;

  bool onCommand(WORD code) override;

 private:
  static LRESULT CALLBACK SwatchProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                                     DWORD_PTR self);
  void paint(HDC dc);
  COLORREF colour_ = 0;
};

}  // namespace tk
