// What the main window's controls and events do: each is connected to the feature that
// handles it. Runs once, before the main window is made.
#pragma once

void ConnectMainWindow();
