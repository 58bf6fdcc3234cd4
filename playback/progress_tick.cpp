#include "playback/progress_tick.h"

#include <windows.h>

#include "app/main_window.h"
#include "audio/audio_engine.h"
#include "playback/elapsed_time.h"
#include "playback/play_control.h"
#include "playback/seek_bar.h"
#include "playback/title_scroll.h"
#include "playback/track_navigation.h"
#include "playlist/playlist_model.h"

int64_t BytesPerPixel = 0;
int64_t PositionBytes = 0;

void ProgressTick() {
  if (Engine.IsActive(CurrentStream) == 1) {
    const double seconds = Engine.BytesToSeconds(CurrentStream, Engine.GetPosition(CurrentStream));
    MainWindow.透明标签2.setText(playback::ElapsedText(playback::WholeSeconds(seconds)));
  }

  MainWindow.透明标签3.setText(playback::ScrollTitle(MainWindow.透明标签3.text()));

  BytesPerPixel = playback::BytesPerPixelFor(Engine.GetLength(CurrentStream));
  PositionBytes = Engine.GetPosition(CurrentStream);
  MainWindow.位置钮.setLeft(playback::FillWidthFor(PositionBytes, BytesPerPixel));
  MainWindow.底图.setWidth(MainWindow.位置钮.left());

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
  MainWindow.按钮1.show();
  MainWindow.按钮2.hide();
  MainWindow.setCaption("Lyrafen");
  MainWindow.透明标签3.setText("Lyrafen");
  MainWindow.透明标签5.setText("状态:停止");
  MainWindow.透明标签2.setText("00:00");
  MainWindow.时钟1.setPeriod(0);
  MainWindow.时钟2.setPeriod(0);
  MainWindow.底图.setWidth(0);
}
