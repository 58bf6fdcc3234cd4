/*
 * Writes CounterText into the counter label.
 */
#include "playback/track_counter.h"

#include "forms/main_window_form.h"
#include "state/playlist_rows.h"

void ShowCounterText() { MainWindow.trackNumberLabel.setText(CounterText()); }
