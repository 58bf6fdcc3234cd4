#include "tests/support/player_windows.h"

#include <windows.h>

#include "app/main_window_events.h"
#include "forms/main_window_form.h"
#include "forms/playlist_window_form.h"
#include "playlist/playlist_placement.h"
#include "playlist/playlist_window.h"
#include "settings_window/color_painting.h"
#include "state/paths.h"
#include "state/settings_values.h"
#include "text/code_page.h"
#include "toolkit/message_loop.h"

namespace testsupport {

void BuildPlayerWindows() {
  if (MainWindow.exists()) return;
  // bass.dll is found beside the built player, as the player itself finds it there.
  char path[32768];
  DWORD n = GetEnvironmentVariableA("PATH", path, sizeof path);
  std::string value = BuiltAppDir() + ";" + std::string(path, n < sizeof path ? n : 0);
  SetEnvironmentVariableA("PATH", value.c_str());

  tk::Initialise();
  // The form and its controls, wired as the program wires them, without the start-up
  // sequence that runs when the program makes its window: that is not what these tests
  // are about. Shown without taking the focus from whatever else runs on this desktop.
  ConnectMainWindow();
  MainWindow.load(false);
  ShowWindow(MainWindow.handle(), SW_SHOWNOACTIVATE);
  LoadPlaylistWindow();
  DockPlaylistWindow();
  ApplyBackgroundColor();
  ApplyFontColor();
}

ProgramFolder::ProgramFolder() {
  ProgramDir = dir_.path();
  SettingsPath = ProgramDir + "\\" + text::OwnTextAsSystemSawIt(state::kSettingsFileName);
  PlaylistFile = ProgramDir + "\\" + text::OwnTextAsSystemSawIt(state::kPlaylistFileName);
}

}  // namespace testsupport
