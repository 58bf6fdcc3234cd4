#include "app/resume.h"

#include <windows.h>

#include "audio/audio_engine.h"
#include "forms/main_window_form.h"
#include "forms/playlist_window_form.h"
#include "playback/play_control.h"
#include "state/now_playing.h"
#include "state/playlist_rows.h"
#include "state/settings_store.h"
#include "state/settings_values.h"

namespace {

bool ResumeTurnedOn() { return state::ReadSetting(state::kKeyResume, state::kYes) != state::kNo; }

// A form goes to the stored place when a window of its size there meets a monitor.
void RestorePlace(tk::Form& form, const char* key, int width, int height) {
  int left = 0, top = 0;
  if (!state::WindowPlaceFromText(state::ReadSetting(key, ""), left, top)) return;
  // Computed wide: a stored place near the ends of the range must not wrap around.
  const int64_t right = static_cast<int64_t>(left) + width;
  const int64_t bottom = static_cast<int64_t>(top) + height;
  if (right > INT32_MAX || bottom > INT32_MAX) return;
  const RECT r{left, top, static_cast<LONG>(right), static_cast<LONG>(bottom)};
  if (!MonitorFromRect(&r, MONITOR_DEFAULTTONULL)) return;
  form.moveTo(left, top);
}

void SavePlace(const tk::Form& form, const char* key) {
  // A minimised window has no place of its own to keep.
  if (!form.exists() || IsIconic(form.handle())) return;
  state::WriteSetting(key, state::WindowPlaceText(form.left(), form.top()));
}

}  // namespace

void RestoreWindowPlaces() {
  if (!ResumeTurnedOn()) return;
  // Moving the main window docks the list under it; a stored list place comes after.
  RestorePlace(MainWindow, state::kKeyMainWindowPlace, MainWindowForm::kWidth,
               MainWindowForm::kHeight);
  RestorePlace(PlaylistWindow, state::kKeyPlaylistWindowPlace, MainWindowForm::kWidth,
               MainWindowForm::kHeight);
}

void ResumeLastTrack() {
  if (!ResumeTurnedOn()) return;
  const int row = state::ReadSettingInt(state::kKeyLastRow, -1);
  if (row < 0 || row >= EntryCount()) return;
  const bool playing = state::ReadSetting(state::kKeyLastPlaying, state::kNo) == state::kYes;
  const double seconds = state::ToNumber(state::ReadSetting(state::kKeyLastSeconds, "0"));
  if (playing || seconds > 0)
    ResumeRow(row, seconds > 0 ? seconds : 0.0, playing);
  else
    SetSelectedRow(row);
}

void SaveResumePoint() {
  // The library is asked only when this run brought it up.
  const state::StreamState live = EngineReady ? LiveStreamState() : state::StreamState::Stopped;
  double seconds = 0;
  if (live != state::StreamState::Stopped)
    seconds = Engine.BytesToSeconds(NowPlaying.stream, Engine.GetPosition(NowPlaying.stream));
  if (!(seconds > 0)) seconds = 0;
  // With nothing started this run (a resumed row only selected, say), the selection.
  const int row = NowPlaying.row >= 0 ? NowPlaying.row : SelectedRow();
  state::WriteSetting(state::kKeyLastRow, state::IntToText(row));
  state::WriteSetting(state::kKeyLastSeconds, state::DoubleToText(seconds));
  state::WriteSetting(state::kKeyLastPlaying,
                      live == state::StreamState::Playing ? state::kYes : state::kNo);
  SavePlace(MainWindow, state::kKeyMainWindowPlace);
  SavePlace(PlaylistWindow, state::kKeyPlaylistWindowPlace);
}
