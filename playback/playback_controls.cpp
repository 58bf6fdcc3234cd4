/*
 * Hands each transport, mode, seek and volume control of the main window, and the progress timer,
 * its handler. The mode buttons pass their own ModeButton to one shared handler. Several seek and
 * volume controls share a handler as well.
 */
#include "playback/playback_controls.h"

#include "forms/main_window_form.h"
#include "playback/mode_buttons.h"
#include "playback/play_control.h"
#include "playback/progress_tick.h"
#include "playback/seek_and_volume.h"

void ConnectPlaybackControls() {
  using playback::ModeButton;
  MainWindowForm& w = MainWindow;
  w.playButton.onClick = PlayButtonClick;
  w.pauseButton.onClick = PauseTrack;
  w.previousButton.onClick = PreviousTrack;
  w.nextButton.onClick = NextTrack;
  // Each lambda names its own button, so ModeButtonClicked and EffectOf decide what shows after
  // any of the five is clicked.
  w.循环钮1.onClick = [] { ModeButtonClicked(ModeButton::Loop1); };
  w.单曲钮.onClick = [] { ModeButtonClicked(ModeButton::Single); };
  w.循环钮2.onClick = [] { ModeButtonClicked(ModeButton::Loop2); };
  w.随机钮2.onClick = [] { ModeButtonClicked(ModeButton::Shuffle2); };
  w.随机钮1.onClick = [] { ModeButtonClicked(ModeButton::Shuffle1); };
  // The fill and the track under it both seek, but a press on the fill lands kFillPressOffset
  // pixels earlier (SeekPress::OnFill).
  w.seekFill.onLeftButtonDown = SeekOnFill;
  w.位置钮底图.onLeftButtonDown = SeekOnTrack;
  // The track and its fill share one handler; the x pressed becomes the new volume in bar pixels.
  w.音量钮底图.onLeftButtonDown = SetVolumeFromBar;
  w.volumeFill.onLeftButtonDown = SetVolumeFromBar;
  w.muteButton.onClick = MuteVolume;
  w.unmuteButton.onClick = UnmuteVolume;
  // Each tick scrolls the title, redraws the position and notices a track that has stopped.
  w.progressTimer.onTick = ProgressTick;
}
