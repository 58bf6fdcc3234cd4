#include "playback/progress_tick.h"

#include "audio/audio_engine.h"
#include "forms/main_window_form.h"
#include "playback/elapsed_time.h"
#include "playback/play_control.h"
#include "playback/seek_bar.h"
#include "playback/title_line.h"
#include "playback/title_scroll.h"
#include "playback/track_navigation.h"
#include "state/now_playing.h"
#include "state/playlist_rows.h"

using state::StreamState;

void ProgressTick() {
  const uint32_t stream = NowPlaying.stream;
  if (LiveStreamState() == StreamState::Playing) {
    const double seconds = Engine.BytesToSeconds(stream, Engine.GetPosition(stream));
    MainWindow.elapsedTimeLabel.setText(playback::ElapsedText(playback::WholeSeconds(seconds)));
  }

  playback::ShowTitle(playback::ScrollTitle(playback::Title()));

  NowPlaying.bytesPerPixel = playback::BytesPerPixelFor(Engine.GetLength(stream));
  NowPlaying.positionBytes = Engine.GetPosition(stream);
  const int fill = playback::FillWidthFor(NowPlaying.positionBytes, NowPlaying.bytesPerPixel);
  MainWindow.位置钮.setLeft(fill);
  MainWindow.seekFill.setWidth(fill);

  // A row that could not be opened is left here; the end of a track is told by the
  // library as it is heard, and seen here too should that message not come.
  if (LiveStreamState() == StreamState::Stopped) {
    MoveOnFromEndedTrack();
  } else {
    QueueFollowingTrack();
  }
}

void MoveOnFromEndedTrack() {
  ShowStopped();
  if (EntryCount() == 0) return;
  // Navigation needs a row to start from when the finished file is no longer listed;
  // when it is, NextTrack finds it and starts from there instead.
  SetSelectedRow(0);
  NextTrack();
}

void ShowStopped() {
  Engine.Stop(NowPlaying.stream);
  Engine.CloseStream(NowPlaying.stream);
  NowPlaying.streamState = StreamState::Stopped;
  MainWindow.频谱画板.clear();
  ShowStreamState();
  playback::ShowTitle("Lyrafen");
  MainWindow.elapsedTimeLabel.setText("00:00");
  MainWindow.seekFill.setWidth(0);
}
