#include "app/resume.h"

#include <windows.h>

#include "audio/audio_engine.h"
#include "forms/main_window_form.h"
#include "forms/playlist_window_form.h"
#include "playback/play_control.h"
#include "state/now_playing.h"
#include "state/playlist_rows.h"
#include "state/settings.h"

namespace {

// A form goes to the stored place when a window of its size there meets a monitor.
void RestorePlace(tk::Form& form, state::PlayerWindow which, int width, int height) {
  int left = 0, top = 0;
  if (!state::WindowPlaceSetting(which, left, top)) return;
  // Computed wide: a stored place near the ends of the range must not wrap around.
  const int64_t right = static_cast<int64_t>(left) + width;
  const int64_t bottom = static_cast<int64_t>(top) + height;
  if (right > INT32_MAX || bottom > INT32_MAX) return;
  const RECT r{left, top, static_cast<LONG>(right), static_cast<LONG>(bottom)};
  if (!MonitorFromRect(&r, MONITOR_DEFAULTTONULL)) return;
  form.moveTo(left, top);
}

void SavePlace(const tk::Form& form, state::PlayerWindow which) {
  // A minimised window has no place of its own to keep.
  if (!form.exists() || IsIconic(form.handle())) return;
  state::SetWindowPlaceSetting(which, form.left(), form.top());
}

}  // namespace

void RestoreWindowPlaces() {
  if (!state::ResumeOnStart()) return;
  // Moving the main window docks the list under it; a stored list place comes after.
  RestorePlace(MainWindow, state::PlayerWindow::Main, MainWindowForm::kWidth,
               MainWindowForm::kHeight);
  RestorePlace(PlaylistWindow, state::PlayerWindow::Playlist, MainWindowForm::kWidth,
               MainWindowForm::kHeight);
}

void ResumeLastTrack() {
  if (!state::ResumeOnStart()) return;
  const state::ResumePoint point = state::ResumePointSetting();
  if (point.row < 0 || point.row >= EntryCount()) return;
  if (point.playing || point.seconds > 0)
    ResumeRow(point.row, point.seconds > 0 ? point.seconds : 0.0, point.playing);
  else
    SetSelectedRow(point.row);
}

void SaveResumePoint() {
  // The library is asked only when this run brought it up.
  const state::StreamState live = EngineReady ? LiveStreamState() : state::StreamState::Stopped;
  double seconds = 0;
  if (live != state::StreamState::Stopped) seconds = Engine.PositionSeconds(NowPlaying.stream);
  if (!(seconds > 0)) seconds = 0;
  // With nothing started this run (a resumed row only selected, say), the selection.
  const int row = NowPlaying.row >= 0 ? NowPlaying.row : SelectedRow();
  state::SetResumePointSetting({row, seconds, live == state::StreamState::Playing});
  SavePlace(MainWindow, state::PlayerWindow::Main);
  SavePlace(PlaylistWindow, state::PlayerWindow::Playlist);
}
