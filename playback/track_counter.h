// The main window's counter label: the row count and the number of the track last started.
#pragma once

// Writes CounterText into the counter label `trackNumberLabel`.
void ShowCounterText();
