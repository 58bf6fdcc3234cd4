// The player's face: a 300 × 165 borderless skinned window.
#pragma once
#include "toolkit/button.h"
#include "toolkit/canvas.h"
#include "toolkit/form.h"
#include "toolkit/picture_button.h"
#include "toolkit/popup_menu.h"
#include "toolkit/timer.h"
#include "toolkit/transparent_label.h"

class MainWindowForm : public tk::Form {
 public:
  static constexpr int kLeft = 50, kTop = 50, kWidth = 300, kHeight = 165;
  void load();

  tk::TransparentLabel 透明标签3;  // title line
  tk::TransparentLabel 透明标签4;  // row count / playing number
  tk::TransparentLabel 透明标签2;  // elapsed time
  tk::Canvas 频谱画板;             // spectrum
  tk::TransparentLabel 透明标签1;  // play mode
  tk::TransparentLabel 透明标签5;  // playback state
  tk::PictureButton 位置钮底图;    // seek-bar track
  tk::PictureButton 底图;          // seek-bar fill
  tk::PictureButton 位置钮;        // progress holder (never visible)
  tk::Button 按钮3;                // previous
  tk::Button 按钮1;                // play
  tk::Button 按钮2;                // pause
  tk::Button 按钮4;                // next
  tk::Button 按钮10;               // show the playlist
  tk::Button 按钮13;               // hide the playlist
  tk::Button 循环钮1;
  tk::Button 循环钮2;
  tk::Button 单曲钮;
  tk::Button 随机钮1;
  tk::Button 随机钮2;
  tk::Button 按钮11;               // mute
  tk::Button 按钮12;               // unmute
  tk::PictureButton 音量钮底图;    // volume track
  tk::PictureButton 底图1;         // volume fill
  tk::PictureButton 音量钮;        // volume holder (never visible)
  tk::Button 按钮5;                // minimise
  tk::Button 按钮7;                // close
  tk::Timer 时钟1;                 // progress tick
  tk::Timer 时钟2;                 // spectrum tick
  tk::PopupMenu 其他;              // right-button menu

 protected:
  void buildControls() override;
};

extern MainWindowForm MainWindow;

// Show / hide the docked playlist and remember the choice.
void ShowPlaylist();
void HidePlaylist();
// Puts the playlist window flush under the main window.
void DockPlaylistWindow();
