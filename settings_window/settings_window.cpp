#include "settings_window/settings_window.h"

SettingsWindowForm SettingsWindow;

void OpenSettingsWindow() {
  if (SettingsWindow.exists()) {
    SettingsWindow.show();
    SetForegroundWindow(SettingsWindow.handle());
    return;
  }
  tk::FormSpec spec;
  spec.left = 120;
  spec.top = 120;
  spec.width = 300;
  spec.height = 180;
  spec.caption = "设置选项";
  spec.frame = tk::FrameStyle::FixedSingle;
  spec.background = GetSysColor(COLOR_BTNFACE);
  SettingsWindow.load(spec, true);
}

void SettingsWindowForm::buildControls() {}
