#include "tests/support/player_windows.h"

#include <windows.h>

#include "app/main_window.h"
#include "app/paths.h"
#include "app/settings_values.h"
#include "playlist/playlist_window.h"
#include "settings_window/colors.h"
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
  tk::FormSpec spec;
  spec.left = MainWindowForm::kLeft;
  spec.top = MainWindowForm::kTop;
  spec.width = MainWindowForm::kWidth;
  spec.height = MainWindowForm::kHeight;
  spec.caption = "Lyrafen";
  spec.frame = tk::FrameStyle::None;
  // The form and its controls without its created event: the start-up sequence is not
  // what these tests are about. Shown without taking the focus from whatever else runs
  // on this desktop.
  MainWindow.tk::Form::load(spec, false);
  ShowWindow(MainWindow.handle(), SW_SHOWNOACTIVATE);
  LoadPlaylistWindow();
  DockPlaylistWindow();
  ApplyBackgroundColor();
  ApplyFontColor();
}

ProgramFolder::ProgramFolder() {
  ProgramDir = dir_.path();
  SettingsPath = ProgramDir + "\\" + app::kSettingsFileName;
  PlaylistFile = ProgramDir + "\\播放列表.pl";
}

}  // namespace testsupport
