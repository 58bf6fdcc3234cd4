/*
 * Applies a play-mode button click to the playing state, the mode label, the visibility of the
 * five buttons and the stored setting. At start-up it replays the stored mode through the same
 * handler.
 */
#include "playback/mode_buttons.h"

#include "forms/main_window_form.h"
#include "playback/play_control.h"
#include "state/now_playing.h"
#include "state/settings.h"

void ModeButtonClicked(playback::ModeButton button) {
  const playback::ModeButtonEffect e = playback::EffectOf(button);
  NowPlaying.mode = e.mode;
  const char* text = state::PlayModeText(e.mode);
  MainWindow.playModeLabel.setText(text);
  MainWindow.循环钮1.show(e.loop1);
  MainWindow.循环钮2.show(e.loop2);
  MainWindow.单曲钮.show(e.single);
  MainWindow.随机钮1.show(e.shuffle1);
  MainWindow.随机钮2.show(e.shuffle2);
  state::SetPlayModeSetting(e.mode);
  // The track joined to the end of this one follows the new mode.
  QueueFollowingTrack();
}

void ShowStoredPlayMode() {
  playback::ModeButton button;
  // When StartupButtonFor finds no button for the mode, nothing is shown.
  if (playback::StartupButtonFor(NowPlaying.mode, &button)) ModeButtonClicked(button);
}
