#include "playback/now_playing_display.h"

#include "forms/main_window_form.h"
#include "playback/elapsed_time.h"
#include "playback/state_display.h"
#include "playback/volume_levels.h"
#include "state/now_playing.h"

namespace {

constexpr int kProgressPeriod = 1000;
constexpr int kSpectrumPeriod = 30;

}  // namespace

void ShowStreamState() {
  const playback::StateDisplay d = playback::DisplayFor(NowPlaying.streamState);
  MainWindow.playStateLabel.setText(d.stateLabel);
  // The one offered is shown before the other is hidden, so the place is never empty.
  tk::Button& offered = d.offersPlay ? MainWindow.playButton : MainWindow.pauseButton;
  tk::Button& other = d.offersPlay ? MainWindow.pauseButton : MainWindow.playButton;
  offered.show();
  other.hide();
  MainWindow.progressTimer.setPeriod(d.timersRun ? kProgressPeriod : 0);
  MainWindow.spectrumTimer.setPeriod(d.timersRun ? kSpectrumPeriod : 0);
  // The caption last: other programs (the taskbar, a notification-area tip, scripts that
  // watch the window) read it without asking this thread, so once it says "paused" the
  // label and the buttons already do too.
  MainWindow.setCaption(d.caption);
}

void ShowPosition() {
  MainWindow.位置钮.setLeft(NowPlaying.seekPixels);
  MainWindow.seekFill.setWidth(NowPlaying.seekPixels);
  MainWindow.elapsedTimeLabel.setText(playback::ElapsedText(NowPlaying.elapsedSeconds));
}

void ShowVolume() {
  tk::Button& offered = NowPlaying.muted ? MainWindow.unmuteButton : MainWindow.muteButton;
  tk::Button& other = NowPlaying.muted ? MainWindow.muteButton : MainWindow.unmuteButton;
  offered.show();
  other.hide();
  MainWindow.音量钮.setLeft(NowPlaying.volume);
  MainWindow.volumeFill.setWidth(playback::VolumeFillWidth(NowPlaying.volume));
}
