// The player's icon in the notification area: the window's title as its tip, a click
// showing the player, a menu (play/pause, next, previous, show, exit) on the right
// button; put back when Explorer starts again. The minimise button hides the player
// into it when the settings say so. A system without a notification area (Wine without
// a desktop shell) simply shows no icon.
#pragma once
#include <windows.h>

namespace tray {

// The menu's items, as WM_COMMAND ids to the main window.
enum Command : int {
  kPlayPause = 0x7201,
  kNext = 0x7202,
  kPrevious = 0x7203,
  kShow = 0x7204,
  kExit = 0x7205,
};

// The registered messages: the icon's own (its mouse events, the event in lParam's low
// word) and Explorer's announcement that the taskbar is new.
UINT CallbackMessage();
UINT TaskbarCreatedMessage();

}  // namespace tray

// Connects the menu, the minimise choice and the title's tip; before the window is made.
void ConnectTray();
// Adds the icon and listens for its messages (after the single-instance hand-off has set
// up its own); once the main window exists. Whether the shell took the icon.
bool ShowTrayIcon();
// Takes the icon away (the program ends).
void RemoveTrayIcon();
// Whether the shell holds our icon now, as the last add, change or removal left it.
bool TrayIconShown();
// The minimise button's action: into the notification area when chosen, else the
// taskbar.
void MinimiseMainWindow();
// Brings the player back from the notification area or the taskbar.
void RestoreMainWindow();

// The taskbar thumbnail's buttons (previous, play/pause, next), added when the taskbar
// announces the window's button ("TaskbarButtonCreated"); their clicks reach the main
// window as the menu's do. A shell without them (Wine, older Windows) shows none.
namespace tray {
UINT TaskbarButtonCreatedMessage();
}  // namespace tray
// Whether the shell took the thumbnail's buttons at its last announcement.
bool ThumbnailButtonsShown();
