// The docked playlist window below the main window: the list, its pop-up menu "文件" and
// its drop target.
#pragma once
#include "toolkit/form.h"
#include "toolkit/list_view.h"
#include "toolkit/popup_menu.h"

class PlaylistWindowForm : public tk::Form {
 public:
  static constexpr int kWidth = 300, kHeight = 165;

  // Shows the playlist's rows and holds its selection.
  tk::ListView trackList;
  // The list's pop-up menu.
  tk::PopupMenu 文件;

 protected:
  void buildControls() override;
};

extern PlaylistWindowForm PlaylistWindow;

// Creates the window (hidden); start-up then places it under the main window.
void LoadPlaylistWindow();
