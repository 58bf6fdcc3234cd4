/*
 * Gives the player a notification-area icon with a menu and tip, plus three taskbar thumbnail
 * buttons, and lets minimise hide the player into the icon. ShowTrayIcon adds the icon and the
 * buttons. The first time, it also chains a listener ahead of the window's existing one for three
 * registered messages: the icon's callback, taskbar re-creation and creation of the window's
 * taskbar button. Menu and thumbnail choices come back as commands to RunCommand, which
 * ConnectTray installs along with the tip update and the minimise button. MinimiseMainWindow and
 * RestoreMainWindow share a flag recording whether the playlist window was hidden along with the
 * player.
 */
#include "app/tray.h"

#include <shellapi.h>
#include <shobjidl.h>

#include <algorithm>
#include <functional>
#include <string>

#include "app/start_sequence.h"
#include "forms/main_window_form.h"
#include "forms/playlist_window_form.h"
#include "playback/play_control.h"
#include "state/settings.h"
#include "text/utf8.h"

namespace tray {

// Registered on the first call and kept in a static. The icon's mouse events arrive under this
// message, with the mouse message in the low word of lParam.
UINT CallbackMessage() {
  static const UINT message = RegisterWindowMessageW(L"Lyrafen.TrayIcon");
  return message;
}

UINT TaskbarButtonCreatedMessage() {
  static const UINT message = RegisterWindowMessageW(L"TaskbarButtonCreated");
  return message;
}

// The shell broadcasts this message when the taskbar is recreated. Icons added earlier are gone at
// that point, so the listener adds ours again.
UINT TaskbarCreatedMessage() {
  static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
  return message;
}

}  // namespace tray

namespace {

// The icon is identified by the main window together with this id. Add, modify and delete all take
// that pair from IconRecord.
constexpr UINT kIconId = 1;
// True only after the last NIM_ADD succeeded, and until RemoveTrayIcon. UpdateTip and
// MinimiseMainWindow check it.
bool iconShown = false;
// Makes sure ShowTrayIcon chains its listener only once, however often the icon is shown.
bool listening = false;
// The playlist window went with the player into the notification area.
bool playlistHiddenWithPlayer = false;

// Tries the window's small icon, then the class's small icon, then the class's large icon, and
// finally the stock application icon.
HICON PlayerIcon(HWND window) {
  if (auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0)))
    return icon;
  if (auto icon = reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICONSM))) return icon;
  if (auto icon = reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICON))) return icon;
  return LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
}

// The title cut to the tip's room, never inside a surrogate pair.
void CopyTip(const std::string& title, wchar_t* tip, size_t room) {
  const std::wstring wide = text::Wide(title);
  // The tip keeps at most room minus one units plus the terminator. Example: with room 128 and a
  // 200-unit title, end is 127. If unit 126 is a high surrogate, end drops to 126 so the pair is
  // not split.
  size_t end = std::min(wide.size(), room - 1);
  if (end > 0 && end < wide.size() && IS_HIGH_SURROGATE(wide[end - 1])) --end;
  wide.copy(tip, end);
  tip[end] = L'\0';
}

NOTIFYICONDATAW IconRecord() {
  NOTIFYICONDATAW data{};
  // cbSize is the version 2 size, which carries the 128-character tip. Only the identifying fields
  // are filled here.
  data.cbSize = NOTIFYICONDATAW_V2_SIZE;
  data.hWnd = MainWindow.handle();
  data.uID = kIconId;
  return data;
}

bool AddIcon() {
  // Before the window exists there is nothing to own the icon, so iconShown stays as it was and
  // false is returned.
  if (!MainWindow.handle()) return false;
  NOTIFYICONDATAW data = IconRecord();
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = tray::CallbackMessage();
  data.hIcon = PlayerIcon(MainWindow.handle());
  CopyTip(MainWindow.caption(), data.szTip, ARRAYSIZE(data.szTip));
  // An icon left from before (the shell kept it) is replaced, not doubled.
  Shell_NotifyIconW(NIM_DELETE, &data);
  iconShown = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
  return iconShown;
}

void UpdateTip() {
  if (!iconShown) return;
  NOTIFYICONDATAW data = IconRecord();
  // Only the tip flag is set, so the icon and callback stay as they were added.
  data.uFlags = NIF_TIP;
  CopyTip(MainWindow.caption(), data.szTip, ARRAYSIZE(data.szTip));
  Shell_NotifyIconW(NIM_MODIFY, &data);
}

// The menu on the icon, owned by the main window: the chosen item comes back to it as
// WM_COMMAND. The window must be in front while the menu shows, or the menu does not
// close when the user clicks elsewhere.
void ShowMenu() {
  HWND window = MainWindow.handle();
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  AppendMenuW(menu, MF_STRING, tray::kPlayPause, L"播放/暂停");
  AppendMenuW(menu, MF_STRING, tray::kNext, L"下一曲");
  AppendMenuW(menu, MF_STRING, tray::kPrevious, L"上一曲");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING, tray::kShow, L"显示");
  AppendMenuW(menu, MF_STRING, tray::kExit, L"退出");
  POINT at{};
  GetCursorPos(&at);
  SetForegroundWindow(window);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_BOTTOMALIGN, at.x, at.y, 0, window, nullptr);
  // This empty message gives the window a message to take after the menu closes. Without it, the
  // next click on the icon may fail to open the menu.
  PostMessageW(window, WM_NULL, 0, 0);
  // The menu is built fresh for every showing. By this point the chosen command has already been
  // posted to the window as WM_COMMAND.
  DestroyMenu(menu);
}

// Set only when adding or updating all three buttons succeeded.
bool thumbnailButtonsShown = false;

// A 16 × 16 white glyph for a thumbnail button: `cells` of rows "x." drawn from the centre.
HICON GlyphIcon(const char* const rows[16]) {
  // The icon is monochrome, two bytes per row, with the most significant bit leftmost. An 'x'
  // clears its AND-mask bit and sets its XOR bit, which draws white; any other cell keeps mask 1
  // and colour 0, so the background shows through. Example: an 'x' at x = 3 of a byte clears 0x10.
  BYTE mask[32], color[32];
  for (int y = 0; y < 16; ++y)
    for (int b = 0; b < 2; ++b) {
      BYTE m = 0xFF, c = 0;
      for (int x = 0; x < 8; ++x)
        if (rows[y][b * 8 + x] == 'x') {
          m &= static_cast<BYTE>(~(0x80 >> x));
          c |= static_cast<BYTE>(0x80 >> x);
        }
      mask[y * 2 + b] = m;
      color[y * 2 + b] = c;
    }
  return CreateIcon(GetModuleHandleW(nullptr), 16, 16, 1, 1, mask, color);
}

HICON ButtonIcon(int command) {
  static const char* const previous[16] = {
      "................", "................", "................", "...xx.....xx....",
      "...xx....xxx....", "...xx...xxxx....", "...xx..xxxxx....", "...xx.xxxxxx....",
      "...xx.xxxxxx....", "...xx..xxxxx....", "...xx...xxxx....", "...xx....xxx....",
      "...xx.....xx....", "................", "................", "................"};
  static const char* const play[16] = {
      "................", "................", "................", ".....xx.........",
      ".....xxxx.......", ".....xxxxxx.....", ".....xxxxxxxx...", ".....xxxxxxxxx..",
      ".....xxxxxxxxx..", ".....xxxxxxxx...", ".....xxxxxx.....", ".....xxxx.......",
      ".....xx.........", "................", "................", "................"};
  static const char* const next[16] = {
      "................", "................", "................", "....xx.....xx...",
      "....xxx....xx...", "....xxxx...xx...", "....xxxxx..xx...", "....xxxxxx.xx...",
      "....xxxxxx.xx...", "....xxxxx..xx...", "....xxxx...xx...", "....xxx....xx...",
      "....xx.....xx...", "................", "................", "................"};
  // Each glyph's icon is made on first request and then kept, so a repeated taskbar announcement
  // reuses it.
  static HICON icons[3] = {};
  // Any command other than previous or play/pause gets the third glyph.
  const int i = command == tray::kPrevious ? 0 : command == tray::kPlayPause ? 1 : 2;
  if (!icons[i]) icons[i] = GlyphIcon(i == 0 ? previous : i == 1 ? play : next);
  return icons[i];
}

void AddThumbnailButtons() {
  thumbnailButtonsShown = false;
  ITaskbarList3* taskbar = nullptr;
  if (FAILED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER,
                              __uuidof(ITaskbarList3), reinterpret_cast<void**>(&taskbar))) ||
      !taskbar)
    return;
  // HrInit must succeed before any thumb-bar call. The object is released whether it succeeds or
  // not.
  if (SUCCEEDED(taskbar->HrInit())) {
    const struct {
      int command;
      const wchar_t* tip;
    } buttons[] = {{tray::kPrevious, L"\x4e0a\x4e00\x66f2"},          // 上一曲
                   {tray::kPlayPause, L"\x64ad\x653e/\x6682\x505c"},  // 播放/暂停
                   {tray::kNext, L"\x4e0b\x4e00\x66f2"}};             // 下一曲
    THUMBBUTTON records[3] = {};
    for (int i = 0; i < 3; ++i) {
      records[i].dwMask = THB_ICON | THB_TOOLTIP | THB_FLAGS;
      records[i].iId = static_cast<UINT>(buttons[i].command);
      records[i].hIcon = ButtonIcon(buttons[i].command);
      lstrcpynW(records[i].szTip, buttons[i].tip, ARRAYSIZE(records[i].szTip));
      records[i].dwFlags = THBF_ENABLED;
    }
    // A second announcement (Explorer restarted) finds them there already.
    HRESULT added = taskbar->ThumbBarAddButtons(MainWindow.handle(), 3, records);
    // Adding fails once the buttons are already there, so the same three ids are sent again as an
    // update.
    if (FAILED(added)) added = taskbar->ThumbBarUpdateButtons(MainWindow.handle(), 3, records);
    thumbnailButtonsShown = SUCCEEDED(added);
  }
  taskbar->Release();
}

// Returns false for any id that is not a tray or thumbnail command, leaving other menu commands
// unclaimed.
bool RunCommand(int id) {
  switch (id) {
    case tray::kPlayPause:
      TogglePlayPause();
      return true;
    case tray::kNext:
      NextTrack();
      return true;
    case tray::kPrevious:
      PreviousTrack();
      return true;
    case tray::kShow:
      RestoreMainWindow();
      return true;
    case tray::kExit:
      SaveAndExit();
      return true;
    default:
      return false;
  }
}

// A left click or double click restores the player. A right-button release or a context-menu
// request opens the menu.
void OnIconEvent(LPARAM lp) {
  switch (LOWORD(lp)) {
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
      RestoreMainWindow();
      break;
    case WM_RBUTTONUP:
    case WM_CONTEXTMENU:
      ShowMenu();
      break;
    default:
      break;
  }
}

}  // namespace

void ConnectTray() {
  MainWindow.onMenuCommand = RunCommand;
  MainWindow.onCaptionChanged = UpdateTip;
  MainWindow.minimizeButton.onClick = MinimiseMainWindow;
}

bool ShowTrayIcon() {
  if (!listening) {
    listening = true;
    // The hand-off's listener stays first; ours takes only our two messages.
    auto before = std::move(MainWindow.onRegisteredMessage);
    // The earlier listener is kept in the capture and receives every registered message that none
    // of the three tests matches.
    MainWindow.onRegisteredMessage = [before](UINT message, WPARAM wp, LPARAM lp) {
      if (message == tray::CallbackMessage())
        OnIconEvent(lp);
      else if (message == tray::TaskbarCreatedMessage())
        AddIcon();
      else if (message == tray::TaskbarButtonCreatedMessage())
        AddThumbnailButtons();
      else if (before)
        before(message, wp, lp);
    };
  }
  // The taskbar may have announced the window's button before we listened.
  AddThumbnailButtons();
  // Returns only whether the icon was added; the thumbnail buttons may have been added even when
  // this is false.
  return AddIcon();
}

void RemoveTrayIcon() {
  if (!MainWindow.handle()) return;
  NOTIFYICONDATAW data = IconRecord();
  Shell_NotifyIconW(NIM_DELETE, &data);
  // iconShown goes false whatever the delete returns, so later tip updates are skipped.
  iconShown = false;
}

bool TrayIconShown() { return iconShown; }

void MinimiseMainWindow() {
  // Without an icon to come back by, hiding would lose the player: the taskbar it is.
  if (!iconShown || !state::MinimiseToTray()) {
    MainWindow.minimise();
    return;
  }
  // Remembering whether the list was showing lets RestoreMainWindow bring it back only in that
  // case.
  playlistHiddenWithPlayer = PlaylistWindow.visible();
  if (playlistHiddenWithPlayer) PlaylistWindow.hide();
  MainWindow.hide();
}

void RestoreMainWindow() {
  HWND window = MainWindow.handle();
  if (!window) return;
  // Undoes either way of leaving: a hidden window is shown and a minimised one restored, so this
  // works after tray hiding and after an ordinary minimise alike.
  if (!IsWindowVisible(window)) MainWindow.show();
  if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  if (playlistHiddenWithPlayer) {
    // Cleared before showing the list, so a later restore does not show it again unless it was
    // hidden with the player once more.
    playlistHiddenWithPlayer = false;
    PlaylistWindow.show();
  }
  SetForegroundWindow(window);
}

bool ThumbnailButtonsShown() { return thumbnailButtonsShown; }
