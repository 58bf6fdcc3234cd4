// The docked playlist window below the main window.
#pragma once
#include "toolkit/form.h"

class PlaylistWindowForm : public tk::Form {
 public:
  static constexpr int kWidth = 300, kHeight = 165;

 protected:
  void buildControls() override;
};

extern PlaylistWindowForm PlaylistWindow;

// Creates the window (hidden); start-up then places it under the main window.
void LoadPlaylistWindow();
