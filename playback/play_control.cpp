#include "playback/play_control.h"

#include "playlist/playlist_model.h"

// Until the audio engine is wired in, starting a track does what needs no engine: the
// selected row becomes the current track, the counter shows it and the row is scrolled
// into view.
void PlaySelected() {
  CurrentTrackNumber = SelectedRow() + 1;
  ShowCounterText();
  PlaylistRows().scrollIntoView(SelectedRow());
}
