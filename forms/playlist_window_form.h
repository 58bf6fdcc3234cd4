// The docked playlist window below the main window: the list of the playlist's rows and
// its pop-up menu "文件". What they do is connected by the playlist (LoadPlaylistWindow).
#pragma once
#include "toolkit/form.h"
#include "toolkit/list_view.h"
#include "toolkit/popup_menu.h"

class PlaylistWindowForm : public tk::Form {
 public:
  static constexpr int kWidth = 300, kHeight = 165;

  // Makes the window (hidden) and its list, which shows the playlist's rows.
  void load();

  // Shows the playlist's rows and holds its selection.
  tk::ListView trackList;
  // The list's pop-up menu.
  tk::PopupMenu 文件;

 protected:
  void buildControls() override;
};

extern PlaylistWindowForm PlaylistWindow;
