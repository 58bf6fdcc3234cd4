/*
 * A mode click sets NowPlaying.mode, the mode label, the five buttons and the stored setting, then
 * queues the following track again. Next and previous wrap the real list in a PlaylistNavigation,
 * which answers playback::NextTrack and PreviousTrack from the live rows, selection, mode and
 * library state, and starts rows through Play.
 */
#include "playback/track_navigation.h"

#include "forms/main_window_form.h"
#include "playback/navigation.h"
#include "playback/play_control.h"
#include "state/now_playing.h"
#include "state/playlist_rows.h"
#include "state/settings.h"

namespace {

// Navigation over the real list: the stream state is asked of the library each time.
class PlaylistNavigation : public playback::NavigationHost {
 public:
  int rowCount() const override { return EntryCount(); }
  // The playing row is looked up by NowPlaying.rowKey on each call, so it follows the row when
  // rows above it are inserted or removed.
  int playingRow() const override { return PlaylistRows().rowOfKey(NowPlaying.rowKey); }
  int selectedRow() const override { return SelectedRow(); }
  void setSelectedRow(int row) override { SetSelectedRow(row); }
  state::PlayMode mode() const override { return NowPlaying.mode; }
  // Asked of the library itself, so a track that has just ended already counts as stopped here.
  state::StreamState streamState() const override { return LiveStreamState(); }
  int randomRow(int count) override { return playback::UniformRandomRow(count); }
  void play(int row) override { Play(row); }
};

}  // namespace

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
  // Stored on every click, including the one that ShowStoredPlayMode runs at start-up.
  state::SetPlayModeSetting(e.mode);
  // The track joined to the end of this one follows the new mode.
  QueueFollowingTrack();
}

void ShowStoredPlayMode() {
  playback::ModeButton button;
  // For Unknown, StartupButtonFor returns false: no handler runs, so nothing is shown, stored or
  // queued.
  if (playback::StartupButtonFor(NowPlaying.mode, &button)) ModeButtonClicked(button);
}

void NextTrack() {
  // The host keeps no state of its own, so a fresh one per press reads the list as it is now.
  PlaylistNavigation host;
  playback::NextTrack(host);
}

void PreviousTrack() {
  PlaylistNavigation host;
  playback::PreviousTrack(host);
}
