// The settings window: the three colours on one page, a few words about the program on
// the other.
#pragma once
#include "toolkit/button.h"
#include "toolkit/color_picker.h"
#include "toolkit/form.h"
#include "toolkit/group_box.h"
#include "toolkit/label.h"
#include "toolkit/tab_control.h"

class SettingsWindowForm : public tk::Form {
 public:
  static constexpr int kWidth = 300, kHeight = 180;  // with the frame

  tk::TabControl 选择夹1;
  // Page "颜色设置".
  tk::Label 标签8;   // "当前背景颜色"
  tk::Label 标签9;   // "当前字体颜色"
  tk::Label 标签10;  // "当前频谱颜色"
  tk::Label 标签5;   // swatch of BackgroundColor
  tk::Label 标签6;   // swatch of FontColor
  tk::Label 标签7;   // swatch of SpectrumColor
  tk::Label 标签1;   // "设置颜色" hints
  tk::Label 标签2;
  tk::Label 标签3;
  tk::ColorPicker 颜色选择器1;  // chooses BackgroundColor
  tk::ColorPicker 颜色选择器2;  // chooses FontColor
  tk::ColorPicker 颜色选择器3;  // chooses SpectrumColor
  tk::Label 标签4;              // colours are saved automatically
  tk::Button 按钮1;             // "恢复默认"
  // Page "关于软件".
  tk::GroupBox 分组框1;
  tk::Label 标签11;

 protected:
  void buildControls() override;
};

extern SettingsWindowForm SettingsWindow;

// Loads the window non-modally and shows it; brings an open one forward instead.
void OpenSettingsWindow();
// The swatches show the three current colours (the pickers are left as they are).
void ShowCurrentColors();
// The about page's text: a description, an empty line, the author and the date.
extern const char* const kAboutText;
