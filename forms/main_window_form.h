// The player's face: a 300 × 165 borderless skinned window, its controls and their
// places. What the controls do is connected from outside (app/main_window_events.cpp)
// before the window is made.
//
// Controls are named for their role. The design names them by kind and number; this is the
// one place that maps the two, so that anyone holding the design can find each control.
//
//   control                                   design name   role                  place
//   MainWindow.playModeLabel                  透明标签1     play mode text        main
//   MainWindow.elapsedTimeLabel               透明标签2     elapsed time          main
//   MainWindow.titleLabel                     透明标签3     scrolling title       main
//   MainWindow.trackNumberLabel               透明标签4     row count / number    main
//   MainWindow.playStateLabel                 透明标签5     playback state        main
//   MainWindow.playButton                     按钮1         play                  main
//   MainWindow.pauseButton                    按钮2         pause                 main
//   MainWindow.previousButton                 按钮3         previous track        main
//   MainWindow.nextButton                     按钮4         next track            main
//   MainWindow.minimizeButton                 按钮5         minimise              main
//   MainWindow.closeButton                    按钮7         close                 main
//   MainWindow.showPlaylistButton             按钮10        show the playlist     main
//   MainWindow.muteButton                     按钮11        mute                  main
//   MainWindow.unmuteButton                   按钮12        unmute                main
//   MainWindow.hidePlaylistButton             按钮13        hide the playlist     main
//   MainWindow.seekFill                       底图          seek-bar fill         main
//   MainWindow.volumeFill                     底图1         volume fill           main
//   MainWindow.progressTimer                  时钟1         progress tick         main
//   MainWindow.spectrumTimer                  时钟2         spectrum tick         main
//   PlaylistWindow.trackList                  超级列表框1   the playlist's rows   playlist
//   SettingsWindow.settingsTabs               选择夹1       the pages             settings
//   SettingsWindow.backgroundHint             标签1         "设置颜色" hint       settings, colors
//   SettingsWindow.fontHint                   标签2         "设置颜色" hint       settings, colors
//   SettingsWindow.spectrumHint               标签3         "设置颜色" hint       settings, colors
//   SettingsWindow.autoSaveNote               标签4         saved-automatically   settings, colors
//   SettingsWindow.backgroundSwatch           标签5         background swatch     settings, colors
//   SettingsWindow.fontSwatch                 标签6         font swatch           settings, colors
//   SettingsWindow.spectrumSwatch             标签7         spectrum swatch       settings, colors
//   SettingsWindow.backgroundCaption          标签8         "当前背景颜色"        settings, colors
//   SettingsWindow.fontCaption                标签9         "当前字体颜色"        settings, colors
//   SettingsWindow.spectrumCaption            标签10        "当前频谱颜色"        settings, colors
//   SettingsWindow.aboutText                  标签11        the about text        settings, about
//   SettingsWindow.backgroundPicker           颜色选择器1   background color      settings, colors
//   SettingsWindow.fontPicker                 颜色选择器2   font color            settings, colors
//   SettingsWindow.spectrumPicker             颜色选择器3   spectrum color        settings, colors
//   SettingsWindow.restoreDefaultsButton      按钮1         "恢复默认"            settings, colors
//   SettingsWindow.aboutGroup                 分组框1       the about frame       settings, about
//
// Controls whose design names already say their role keep them (频谱画板, 音量钮, 循环钮1, …).
#pragma once
#include "toolkit/canvas.h"
#include "toolkit/form.h"
#include "toolkit/image_button.h"
#include "toolkit/picture_button.h"
#include "toolkit/popup_menu.h"
#include "toolkit/timer.h"
#include "toolkit/transparent_label.h"

class MainWindowForm : public tk::Form {
 public:
  static constexpr int kLeft = 50, kTop = 50, kWidth = 300, kHeight = 165;
  // Makes the window and its controls; `showIt` false leaves it hidden.
  void load(bool showIt = true);

  tk::TransparentLabel titleLabel;        // title line
  tk::TransparentLabel trackNumberLabel;  // row count / playing number
  tk::TransparentLabel elapsedTimeLabel;  // elapsed time
  tk::Canvas 频谱画板;                    // spectrum
  tk::TransparentLabel playModeLabel;     // play mode
  tk::TransparentLabel playStateLabel;    // playback state
  tk::PictureButton 位置钮底图;           // seek-bar track
  tk::PictureButton seekFill;             // seek-bar fill
  tk::PictureButton 位置钮;               // progress holder (never visible)
  tk::ImageButton previousButton;         // previous
  tk::ImageButton playButton;             // play
  tk::ImageButton pauseButton;            // pause
  tk::ImageButton nextButton;             // next
  tk::ImageButton showPlaylistButton;     // show the playlist
  tk::ImageButton hidePlaylistButton;     // hide the playlist
  tk::ImageButton 循环钮1;
  tk::ImageButton 循环钮2;
  tk::ImageButton 单曲钮;
  tk::ImageButton 随机钮1;
  tk::ImageButton 随机钮2;
  tk::ImageButton muteButton;      // mute
  tk::ImageButton unmuteButton;    // unmute
  tk::PictureButton 音量钮底图;    // volume track
  tk::PictureButton volumeFill;    // volume fill
  tk::PictureButton 音量钮;        // volume holder (never visible)
  tk::ImageButton minimizeButton;  // minimise
  tk::ImageButton closeButton;     // close
  tk::Timer progressTimer;         // progress tick
  tk::Timer spectrumTimer;         // spectrum tick
  tk::PopupMenu 其他;              // right-button menu

 protected:
  void buildControls() override;
};

extern MainWindowForm MainWindow;
