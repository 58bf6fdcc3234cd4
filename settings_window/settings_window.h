// The settings window: colours and the about page.
#pragma once
#include "toolkit/form.h"

class SettingsWindowForm : public tk::Form {
 protected:
  void buildControls() override;
};

extern SettingsWindowForm SettingsWindow;

// Loads the window non-modally and shows it; brings an open one forward instead.
void OpenSettingsWindow();
