// Program start: global objects, exit clean-up, the main window and the message loop.
#include <windows.h>

#include <cstdlib>

#include "app/main_window_events.h"
#include "app/start_sequence.h"
#include "forms/main_window_form.h"
#include "handoff/message_registry.h"
#include "skin/image_window_class.h"
#include "state/paths.h"
#include "text/system_code_page.h"
#include "toolkit/message_loop.h"

static void ExitCleanup() {
  // Global objects are released by their own destructors after this; nothing here may
  // touch windows, which are gone by now.
  ReleaseHandoffMessages();
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // Paths and names arrive in the system's code page: split them by its rule.
  text::FollowSystemCodePage();
  tk::Initialise();
  ProgramDir = state::ProgramDirectory();
  std::atexit(ExitCleanup);
  StartImageDecoding();
  RegisterImageWindowClass();
  ConnectMainWindow();
  MainWindow.onCreated = StartSequence;
  MainWindow.load();
  return tk::RunMessageLoop();
}
