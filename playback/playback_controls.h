// Connects the main window's transport, mode, seek and volume controls and the progress
// timer to their handlers.
#pragma once

void ConnectPlaybackControls();
