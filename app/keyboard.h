// The player's keys: the main window's own (Space, the arrows, Ctrl+O, Ctrl+L), the
// keyboard's media keys while the player has the focus, and the same media keys as
// system-wide hot keys while another program has it.
#pragma once

// Connects the main window's key, media-key and hot-key events; before the window is made.
void ConnectKeys();
// Registers the media keys as hot keys when the settings allow it. A key another program
// already holds is left to it, without a word: the player works on without it.
void RegisterMediaHotKeys();
