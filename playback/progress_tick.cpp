#include "playback/progress_tick.h"

#include <windows.h>

#include "audio/audio_engine.h"
#include "forms/main_window_form.h"
#include "playback/elapsed_time.h"
#include "playback/seek_bar.h"
#include "playback/title_scroll.h"
#include "playback/track_navigation.h"
#include "state/now_playing.h"
#include "state/playlist_rows.h"

int64_t BytesPerPixel = 0;
int64_t PositionBytes = 0;

void ProgressTick() {
  if (Engine.IsActive(CurrentStream) == 1) {
    const double seconds = Engine.BytesToSeconds(CurrentStream, Engine.GetPosition(CurrentStream));
    MainWindow.elapsedTimeLabel.setText(playback::ElapsedText(playback::WholeSeconds(seconds)));
  }

  MainWindow.titleLabel.setText(playback::ScrollTitle(MainWindow.titleLabel.text()));

  BytesPerPixel = playback::BytesPerPixelFor(Engine.GetLength(CurrentStream));
  PositionBytes = Engine.GetPosition(CurrentStream);
  MainWindow.位置钮.setLeft(playback::FillWidthFor(PositionBytes, BytesPerPixel));
  MainWindow.seekFill.setWidth(MainWindow.位置钮.left());

  // The end of a track, or a row that could not be opened, is only seen here.
  if (Engine.IsActive(CurrentStream) == 0) ShowStopped();
  if (EntryCount() == 0) return;
  if (Engine.IsActive(CurrentStream) == 0) {
    // Navigation needs a row to start from when the finished file is no longer listed;
    // when it is, NextTrack finds it and starts from there instead.
    SetSelectedRow(0);
    NextTrack();
  }
}

void ShowStopped() {
  Engine.Stop(CurrentStream);
  Engine.CloseStream(CurrentStream);
  MainWindow.频谱画板.clear();
  MainWindow.playButton.show();
  MainWindow.pauseButton.hide();
  MainWindow.setCaption("Lyrafen");
  MainWindow.titleLabel.setText("Lyrafen");
  MainWindow.playStateLabel.setText("状态:停止");
  MainWindow.elapsedTimeLabel.setText("00:00");
  MainWindow.progressTimer.setPeriod(0);
  MainWindow.spectrumTimer.setPeriod(0);
  MainWindow.seekFill.setWidth(0);
}
