#include "playback/track_navigation.h"

#include "audio/audio_engine.h"
#include "forms/main_window_form.h"
#include "playback/navigation.h"
#include "playback/play_control.h"
#include "state/now_playing.h"
#include "state/playlist_rows.h"
#include "state/settings_store.h"
#include "state/settings_values.h"

namespace {

// Navigation over the real list: the mode is read from the label and the stream state
// from the engine each time they are asked for.
class PlaylistNavigation : public playback::NavigationHost {
 public:
  int rowCount() const override { return EntryCount(); }
  std::string rowPath(int row) const override { return std::string(PlaylistRows().path(row)); }
  int selectedRow() const override { return SelectedRow(); }
  void setSelectedRow(int row) override { SetSelectedRow(row); }
  std::string currentPath() const override { return CurrentPath; }
  std::string modeText() const override { return MainWindow.playModeLabel.text(); }
  int streamState() const override { return Engine.IsActive(CurrentStream); }
  int randomRow(int count) override { return playback::UniformRandomRow(count); }
  void playSelected() override { PlaySelected(); }
};

}  // namespace

void ModeButtonClicked(playback::ModeButton button) {
  const playback::ModeButtonEffect e = playback::EffectOf(button);
  MainWindow.playModeLabel.setText(e.label);
  MainWindow.循环钮1.show(e.loop1);
  MainWindow.循环钮2.show(e.loop2);
  MainWindow.单曲钮.show(e.single);
  MainWindow.随机钮1.show(e.shuffle1);
  MainWindow.随机钮2.show(e.shuffle2);
  state::WriteSetting(state::kKeyPlayMode, e.label);
}

void ShowStoredPlayMode() {
  playback::ModeButton button;
  if (playback::StartupButtonFor(MainWindow.playModeLabel.text().c_str(), &button))
    ModeButtonClicked(button);
}

void NextTrack() {
  PlaylistNavigation host;
  playback::NextTrack(host);
}

void PreviousTrack() {
  PlaylistNavigation host;
  playback::PreviousTrack(host);
}
