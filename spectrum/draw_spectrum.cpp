// One spectrum frame composed off screen, then shown in one copy.
#include "spectrum/draw_spectrum.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "audio/audio_engine.h"
#include "spectrum/spectrum_frame.h"
#include "toolkit/canvas.h"

namespace {

// What the display keeps between frames: the working canvas, made at the first frame, and
// the heights the bars and caps stand at (pixels up from the bottom edge).
struct Bars {
  std::unique_ptr<tk::Canvas> canvas;
  float heights[spectrum::kBins] = {};
  float peaks[spectrum::kBins] = {};
};
Bars g_bars;

// The frame runs 33 times a second: the brush and pen are remade only when their color
// changes.
HBRUSH g_background = nullptr;
COLORREF g_backgroundColor = CLR_INVALID;
COLORREF g_penColor = CLR_INVALID;

HBRUSH BackgroundBrush(COLORREF color) {
  if (!g_background || g_backgroundColor != color) {
    if (g_background) DeleteObject(g_background);
    g_backgroundColor = color;
    g_background = CreateSolidBrush(color);
  }
  return g_background;
}

// What the target canvas shows since the last frame copied onto it: a frame made of the
// same lines in the same colors need not be drawn or copied again (a silent track gives
// the same dots frame after frame).
struct ShownFrame {
  const tk::Canvas* target = nullptr;
  unsigned long long pictureChanges = 0;
  COLORREF background = CLR_INVALID;
  int color1 = 0, color2 = 0, barColor = 0, width = 0, height = 0;
  spectrum::FrameLines lines;
};
ShownFrame g_shown;

bool SameLines(const spectrum::FrameLines& a, const spectrum::FrameLines& b) {
  if (a.count != b.count) return false;
  for (int i = 0; i < a.count; ++i) {
    const spectrum::Line &p = a.lines[i], &q = b.lines[i];
    if (p.x1 != q.x1 || p.y1 != q.y1 || p.x2 != q.x2 || p.y2 != q.y2) return false;
  }
  return true;
}

// A line in the GDI rule (start drawn, end not) with a one-pixel pen, written straight
// into the pixels: the frame's lines are all upright bars or one-pixel caps. Returns false
// for any other line.
bool PutLine(uint32_t* pixels, int w, int h, const spectrum::Line& l, uint32_t color) {
  // The pixels covered from `from` toward `to` (not included), cut to [0, size).
  auto span = [](int from, int to, int size, int* first, int* last) {
    if (from <= to) {
      *first = std::max(from, 0), *last = std::min(to, size) - 1;
    } else {
      *first = std::max(to + 1, 0), *last = std::min(from, size - 1);
    }
    return *first <= *last;
  };
  int first, last;
  if (l.x1 == l.x2) {
    if (l.x1 >= 0 && l.x1 < w && span(l.y1, l.y2, h, &first, &last))
      for (int y = first; y <= last; ++y) pixels[static_cast<size_t>(y) * w + l.x1] = color;
    return true;
  }
  if (l.y1 == l.y2) {
    if (l.y1 >= 0 && l.y1 < h && span(l.x1, l.x2, w, &first, &last))
      for (int x = first; x <= last; ++x) pixels[static_cast<size_t>(l.y1) * w + x] = color;
    return true;
  }
  return false;
}

}  // namespace

void DrawSpectrum(tk::Canvas& target, uint32_t handle, int color1, int color2, int barColor,
                  int step) {
  if (!g_bars.canvas) {
    // The working canvas: a hidden twin of the target whose backing bitmap takes the
    // frame while it is drawn, so the target never shows half a frame.
    auto canvas = std::make_unique<tk::Canvas>();
    tk::ControlSpec spec;
    spec.left = target.left();
    spec.top = target.top();
    spec.width = target.surfaceWidth();
    spec.height = target.surfaceHeight();
    spec.visible = false;
    canvas->create(*target.form(), spec);
    g_bars.canvas = std::move(canvas);
    g_penColor = CLR_INVALID;
  }
  tk::Canvas& work = *g_bars.canvas;
  const int w = work.surfaceWidth();
  const int h = work.surfaceHeight();

  // The engine's FFT of what was heard last; a failed request leaves the previous frame on
  // the target.
  static std::vector<float> fft;
  if (Engine.GetFFT(handle, fft) == -1) return;

  // The bars move on every frame, seen or not, so that they stand where they would have
  // when the canvas comes into sight again.
  spectrum::FrameLines frame;
  spectrum::ComposeFrame(g_bars.heights, g_bars.peaks, fft.data(), w, h, step, &frame);
  if (!target.onScreen()) {
    g_shown.target = nullptr;
    return;
  }
  const COLORREF background = target.backgroundColor();
  if (g_shown.target == &target && g_shown.pictureChanges == target.pictureChanges() &&
      g_shown.background == background && g_shown.color1 == color1 && g_shown.color2 == color2 &&
      g_shown.barColor == barColor && g_shown.width == w && g_shown.height == h &&
      SameLines(g_shown.lines, frame)) {
    return;
  }

  // Cleared with the target's background as it is now, so a background color chosen
  // after the first frame shows here too. The working canvas is never shown, so its
  // bitmap is filled directly rather than through the control, which would also ask the
  // window system for a repaint.
  RECT all{0, 0, w, h};
  FillRect(work.surface(), &all, BackgroundBrush(background));
  if (g_penColor != static_cast<COLORREF>(barColor)) {
    g_penColor = static_cast<COLORREF>(barColor);
    work.setPenColor(g_penColor);
  }
  // Our canvases carry no background picture, so the gradient is always drawn.
  if (color1 != 0 || color2 != 0) {
    work.verticalGradient(0, 0, w, h, static_cast<COLORREF>(color1), static_cast<COLORREF>(color2));
  }
  // The bars go straight into the working picture's memory, one pixel at a time, instead
  // of a hundred line calls a frame; a color the system would take for a palette entry
  // (any high byte set) goes through the pen as before.
  uint32_t* pixels = (static_cast<uint32_t>(barColor) >> 24) == 0 ? work.pixels() : nullptr;
  const uint32_t pixel = tk::Canvas::PixelOf(static_cast<COLORREF>(barColor));
  for (int i = 0; i < frame.count; ++i) {
    const spectrum::Line& l = frame.lines[i];
    if (!pixels || !PutLine(pixels, w, h, l, pixel)) work.line(l.x1, l.y1, l.x2, l.y2);
  }
  target.copyFrom(work.surface(), 0, 0, w, h);

  g_shown.target = &target;
  g_shown.pictureChanges = target.pictureChanges();
  g_shown.background = background;
  g_shown.color1 = color1;
  g_shown.color2 = color2;
  g_shown.barColor = barColor;
  g_shown.width = w;
  g_shown.height = h;
  g_shown.lines = frame;
}

void ResetSpectrumBars() {
  std::fill(std::begin(g_bars.heights), std::end(g_bars.heights), 0.0f);
  std::fill(std::begin(g_bars.peaks), std::end(g_bars.peaks), 0.0f);
}
