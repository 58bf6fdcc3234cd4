/*
 * Defines the one main window object and builds its face. load fixes the window's place, size and
 * borderless frame and wires the window-level events (creation, moves, focus, right click, close
 * and session end) before tk::Form::load makes the window. buildControls then creates every child
 * at fixed pixel positions and connects buttons to playlist, settings and playback actions.
 * ShowPlaylist and HidePlaylist keep the paired buttons and the stored setting in step with the
 * playlist window. DockPlaylistWindow holds that window just below this one.
 */
#include "app/main_window.h"

#include "app/settings_store.h"
#include "app/settings_values.h"
#include "app/start_sequence.h"
#include "playback/playback_controls.h"
#include "playlist/playlist_model.h"
#include "playlist/playlist_window.h"
#include "settings_window/settings_window.h"
#include "spectrum/spectrum_tick.h"

MainWindowForm MainWindow;

void MainWindowForm::load() {
  tk::FormSpec spec;
  spec.left = kLeft;
  spec.top = kTop;
  spec.width = kWidth;
  spec.height = kHeight;
  spec.caption = "Lyrafen";
  spec.frame = tk::FrameStyle::None;
  spec.taskbarButton = true;
  // StartSequence runs once the window is created, so the start-up steps can use its handle.
  onCreated = StartSequence;
  // Every move of the main window carries the playlist window along with it.
  onMoved = DockPlaylistWindow;
  // When the player gets the focus, the playlist window is raised beside it without taking the
  // focus away.
  onGotFocus = [] { PlaylistWindow.raiseWithoutActivating(); };
  onRightButtonUp = [this] { 其他.popupAtCursor(handle()); };
  // Every way the system closes the window is the close button's way out.
  onCloseRequested = SaveAndExit;
  onSessionEnding = SaveBeforeSessionEnd;
  onSessionEnd = SaveAndExit;
  tk::Form::load(spec, true);
}

void MainWindowForm::buildControls() {
  using tk::Align;
  using S = tk::ControlSpec;
  透明标签3.create(*this, S{20, 21, 260, 16, "Lyrafen"}, Align::Centre);
  透明标签4.create(*this, S{20, 48, 48, 16, "0/0"}, Align::Left);
  透明标签2.create(*this, S{232, 48, 48, 16, "00:00"}, Align::Right);
  频谱画板.create(*this, S{75, 52, 147, 35, ""});
  透明标签1.create(*this, S{20, 73, 48, 16, "全部循环"}, Align::Centre);
  透明标签5.create(*this, S{228, 73, 52, 16, "状态:停止"}, Align::Right);
  位置钮底图.create(*this, S{20, 101, 260, 3, ""});
  // The fill shares the track's left edge and height and starts only 1 pixel wide.
  底图.create(*this, S{20, 101, 1, 3, ""});
  // A control whose spec ends in false starts hidden. Pairs such as 按钮1 and 按钮2, or 按钮10 and 按钮13,
  // share one rectangle and are swapped by showing one and hiding the other.
  位置钮.create(*this, S{20, 101, 15, 3, "", false});
  按钮3.create(*this, S{98, 123, 23, 23, "上一曲"});
  按钮1.create(*this, S{133, 118, 33, 33, "播放"});
  按钮2.create(*this, S{133, 118, 33, 33, "暂停", false});
  按钮4.create(*this, S{178, 123, 23, 23, "下一曲"});
  按钮10.create(*this, S{20, 126, 17, 17, "显示"});
  按钮13.create(*this, S{20, 126, 17, 17, "隐藏", false});
  循环钮1.create(*this, S{47, 127, 15, 15, "按钮", false});
  循环钮2.create(*this, S{47, 127, 15, 15, "按钮", false});
  单曲钮.create(*this, S{47, 127, 15, 15, "按钮", false});
  随机钮1.create(*this, S{71, 127, 15, 15, "", false});
  随机钮2.create(*this, S{71, 127, 15, 15, "", false});
  按钮11.create(*this, S{215, 129, 10, 12, "音量开"});
  按钮12.create(*this, S{215, 129, 10, 12, "音量关", false});
  音量钮底图.create(*this, S{229, 134, 51, 3, ""});
  底图1.create(*this, S{229, 134, 1, 3, ""});
  // A later sibling is not above an earlier one everywhere: lift both fills over their
  // tracks, so a press on a fill reaches the fill.
  for (HWND fill : {底图.handle(), 底图1.handle()})
    SetWindowPos(fill, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  音量钮.create(*this, S{229, 134, 15, 3, "", false});
  按钮5.create(*this, S{267, 1, 15, 15, "最小化"});
  按钮7.create(*this, S{283, 2, 15, 15, "关闭"});
  时钟1.attach(*this);
  时钟2.attach(*this);

  // The right-button menu has a single item, which opens the settings window.
  其他.setTitle("其他");
  其他.addItem("设置选项", OpenSettingsWindow);

  按钮5.onClick = [this] { minimise(); };
  按钮7.onClick = SaveAndExit;
  按钮10.onClick = ShowPlaylist;
  按钮13.onClick = HidePlaylist;
  透明标签4.onLeftButtonDown = RevealCurrentTrack;
  ConnectPlaybackControls();
  时钟2.onTick = SpectrumTick;
}

void ShowPlaylist() {
  PlaylistWindow.show();
  MainWindow.按钮13.show();
  MainWindow.按钮10.hide();
  // The choice is written at once, so the next start shows or hides the list the same way.
  app::WriteSetting(app::kKeyShowPlaylist, app::kShowPlaylistYes);
}

void HidePlaylist() {
  PlaylistWindow.hide();
  MainWindow.按钮10.show();
  MainWindow.按钮13.hide();
  app::WriteSetting(app::kKeyShowPlaylist, app::kShowPlaylistNo);
}

void DockPlaylistWindow() {
  // Returns early while either window is missing, as happens before LoadPlaylistWindow or after
  // the exit destroys them.
  if (!PlaylistWindow.exists() || !MainWindow.exists()) return;
  // Example: a main window at (50, 50) puts the playlist's top-left corner at (50, 215), since
  // kHeight is 165.
  PlaylistWindow.moveTo(MainWindow.left(), MainWindow.top() + MainWindowForm::kHeight);
}
