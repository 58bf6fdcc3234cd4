// A drawing surface that keeps its picture: everything is drawn into a backing bitmap
// of the control's size (a 32-bit DIB section, which can also be written directly) and
// shown from there on every paint.
#pragma once
#include <cstdint>

#include "toolkit/control.h"

namespace tk {

class Canvas : public Control {
 public:
  ~Canvas() override;
  void create(Form& form, const ControlSpec& spec);

  COLORREF backgroundColor() const { return background_; }
  void setBackgroundColor(COLORREF color);  // also clears
  void clear();                             // fill with the background color
  void setPenColor(COLORREF color);
  // Rectangle filled from color `top` at its top edge to `bottom` at its bottom edge.
  void verticalGradient(int x, int y, int w, int h, COLORREF top, COLORREF bottom);
  // GDI line rule: the start point is drawn, the end point is not.
  void line(int x1, int y1, int x2, int y2);
  // Copies a w × h area of `source` at (sx, sy) to (x, y) of this canvas, then shows it
  // at once where the canvas is on screen.
  void copyFrom(HDC source, int sx, int sy, int w, int h, int x = 0, int y = 0);
  void refresh();

  // Whether the canvas can be seen at all: it and its window are shown and not minimised.
  bool onScreen() const;
  // Counts every change of the picture made through clear, a new background color or a
  // copy, so a caller can tell whether the picture is still the one it last put there.
  unsigned long long pictureChanges() const { return changes_; }

  HDC surface() const { return dc_; }
  // The picture's pixels for writing directly, rows from the top, one 32-bit value a pixel
  // (see PixelOf); drawing already asked of the surface is finished first. Null when the
  // picture has no such memory.
  uint32_t* pixels();
  static uint32_t PixelOf(COLORREF color) {
    return ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
  }
  int surfaceWidth() const { return w_; }
  int surfaceHeight() const { return h_; }

  static constexpr const char* kClassName = "LyrafenCanvas";

 protected:
  LRESULT handleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  bool paintsItself() const override { return true; }
  void paint(HDC dc) override;

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  uint32_t* bits_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  HPEN pen_ = nullptr;
  HGDIOBJ oldPen_ = nullptr;
  COLORREF background_ = 0;
  int w_ = 0, h_ = 0;
  unsigned long long changes_ = 0;
};

}  // namespace tk
