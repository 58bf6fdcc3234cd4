#include "spectrum/spectrum_tick.h"

#include "audio/audio_engine.h"
#include "forms/main_window_form.h"
#include "spectrum/draw_spectrum.h"
#include "state/colors.h"
#include "state/now_playing.h"

void SpectrumTick() {
  // The library's state, asked every frame: the bars stop the moment a track ends.
  if (Engine.IsActive(NowPlaying.stream) == state::StreamState::Playing) {
    // The colors are read afresh each frame, so the settings window's changes show at once.
    DrawSpectrum(MainWindow.频谱画板, NowPlaying.stream, BackgroundColor, BackgroundColor,
                 SpectrumColor, 3);
  } else {
    MainWindow.频谱画板.clear();
  }
}
