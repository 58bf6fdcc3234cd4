// A drawing surface that keeps its picture: everything is drawn into a backing bitmap
// of the control's size and shown from there on every paint.
#pragma once
#include "toolkit/control.h"

namespace tk {

class Canvas : public Control {
 public:
  ~Canvas() override;
  void create(Form& form, const ControlSpec& spec);

  COLORREF backgroundColour() const { return background_; }
  void setBackgroundColour(COLORREF colour);  // also clears
  void clear();                               // fill with the background colour
  void setPenColour(COLORREF colour);
  // Rectangle filled from colour `top` at its top edge to `bottom` at its bottom edge.
  void verticalGradient(int x, int y, int w, int h, COLORREF top, COLORREF bottom);
  // GDI line rule: the start point is drawn, the end point is not.
  void line(int x1, int y1, int x2, int y2);
  // Copies a w × h area of `source` at (sx, sy) to (x, y) of this canvas, then shows it.
  void copyFrom(HDC source, int sx, int sy, int w, int h, int x = 0, int y = 0);
  void refresh();

  HDC surface() const { return dc_; }
  int surfaceWidth() const { return w_; }
  int surfaceHeight() const { return h_; }

  static void registerClass();
  static constexpr const char* kClassName = "LyrafenCanvas";

 private:
  static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  HPEN pen_ = nullptr;
  HGDIOBJ oldPen_ = nullptr;
  COLORREF background_ = 0;
  int w_ = 0, h_ = 0;
};

}  // namespace tk
