#include "spectrum/spectrum_tick.h"

#include "audio/audio_engine.h"
#include "forms/main_window_form.h"
#include "state/colors.h"
#include "state/now_playing.h"

void SpectrumTick() {
  if (Engine.IsActive(CurrentStream) == 1) {
    // The colors are read afresh each frame, so the settings window's changes show at once.
    Engine.DrawSpectrum(MainWindow.频谱画板, CurrentStream, BackgroundColor, BackgroundColor,
                        SpectrumColor, 3);
  } else {
    MainWindow.频谱画板.clear();
  }
}
