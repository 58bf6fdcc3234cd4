// The engine's spectrum operation: one frame composed off screen, then shown in one copy.
#include <windows.h>

#include "audio/audio_engine.h"
#include "audio/bass_binding.h"
#include "spectrum/spectrum_frame.h"
#include "toolkit/canvas.h"

namespace {

// The frame runs 33 times a second: the brush and pen are remade only when their colour
// changes.
HBRUSH g_background = nullptr;
COLORREF g_backgroundColour = CLR_INVALID;
COLORREF g_penColour = CLR_INVALID;

HBRUSH BackgroundBrush(COLORREF colour) {
  if (!g_background || g_backgroundColour != colour) {
    if (g_background) DeleteObject(g_background);
    g_backgroundColour = colour;
    g_background = CreateSolidBrush(colour);
  }
  return g_background;
}

}  // namespace

void AudioEngine::DrawSpectrum(tk::Canvas& target, uint32_t handle, int colour1, int colour2,
                               int barColour, int step) {
  if (!SpectrumCanvasMade) {
    // The working canvas: a hidden twin of the target whose backing bitmap takes the
    // frame while it is drawn, so the target never shows half a frame.
    SpectrumCanvas = std::make_shared<tk::Canvas>();
    tk::ControlSpec spec;
    spec.left = target.left();
    spec.top = target.top();
    spec.width = target.surfaceWidth();
    spec.height = target.surfaceHeight();
    spec.visible = false;
    SpectrumCanvas->create(*target.form(), spec);
    SpectrumHasPicture = false;  // our canvases carry no background picture
    SpectrumCanvasMade = true;
    g_penColour = CLR_INVALID;
  }
  tk::Canvas& work = *SpectrumCanvas;
  const int w = work.surfaceWidth();
  const int h = work.surfaceHeight();

  // Cleared with the target's background as it is now, so a background colour chosen
  // after the first frame shows here too. The working canvas is never shown, so its
  // bitmap is filled directly rather than through the control, which would also ask the
  // window system for a repaint.
  RECT all{0, 0, w, h};
  FillRect(work.surface(), &all, BackgroundBrush(target.backgroundColour()));
  if (g_penColour != static_cast<COLORREF>(barColour)) {
    g_penColour = static_cast<COLORREF>(barColour);
    work.setPenColour(g_penColour);
  }
  if (!SpectrumHasPicture && (colour1 != 0 || colour2 != 0)) {
    work.verticalGradient(0, 0, w, h, static_cast<COLORREF>(colour1),
                          static_cast<COLORREF>(colour2));
  }

  float fft[spectrum::kBins] = {};
  // A failed request leaves the previous frame on the target.
  if (audio::bass::ChannelGetData(handle, fft, audio::bass::kDataFft256) == 0xFFFFFFFFu) return;

  spectrum::FrameLines frame;
  spectrum::ComposeFrame(BarHeights.data(), PeakHeights.data(), fft, w, h, step, &frame);
  for (int i = 0; i < frame.count; ++i) {
    const spectrum::Line& l = frame.lines[i];
    work.line(l.x1, l.y1, l.x2, l.y2);
  }
  target.copyFrom(work.surface(), 0, 0, w, h);
}
