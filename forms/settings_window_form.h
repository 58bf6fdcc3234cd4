// The settings window: the three colors on one page, a few words about the program on
// the second, the player's playing choices (resuming, the global media keys, song names
// from tags, minimising to the notification area, ReplayGain) on the third. What its
// pickers and button do is connected by the settings window's feature (OpenSettingsWindow).
#pragma once
#include "toolkit/button.h"
#include "toolkit/check_box.h"
#include "toolkit/color_picker.h"
#include "toolkit/combo_box.h"
#include "toolkit/form.h"
#include "toolkit/group_box.h"
#include "toolkit/label.h"
#include "toolkit/tab_control.h"

class SettingsWindowForm : public tk::Form {
 public:
  static constexpr int kWidth = 300, kHeight = 180;  // with the frame

  // Makes the window and shows it; the pickers start at the colors in use.
  void load();

  tk::TabControl settingsTabs;
  // Page "颜色设置".
  tk::Label backgroundCaption;  // "当前背景颜色"
  tk::Label fontCaption;        // "当前字体颜色"
  tk::Label spectrumCaption;    // "当前频谱颜色"
  tk::Label backgroundSwatch;   // swatch of BackgroundColor
  tk::Label fontSwatch;         // swatch of FontColor
  tk::Label spectrumSwatch;     // swatch of SpectrumColor
  tk::Label backgroundHint;     // "设置颜色" hints
  tk::Label fontHint;
  tk::Label spectrumHint;
  tk::ColorPicker backgroundPicker;  // chooses BackgroundColor
  tk::ColorPicker fontPicker;        // chooses FontColor
  tk::ColorPicker spectrumPicker;    // chooses SpectrumColor
  tk::Label autoSaveNote;            // colors are saved automatically
  tk::Button restoreDefaultsButton;  // "恢复默认"
  // Page "关于软件".
  tk::GroupBox aboutGroup;
  tk::Label aboutText;
  // Page "播放设置".
  tk::CheckBox resumeCheck;           // "启动时恢复上次的播放"
  tk::CheckBox mediaKeysCheck;        // "全局媒体键"
  tk::Label playbackNote;             // when the media-key choice takes effect
  tk::CheckBox titlesFromTagsCheck;   // "从标签读取歌曲名"
  tk::CheckBox trayCheck;             // the minimise button hides into the notification area
  tk::Label gainModeCaption;          // "回放增益"
  tk::ComboBox gainModeList;          // 关闭 / 曲目 / 专辑, in GainMode's order
  tk::Label preampCaption;            // "预增益"
  tk::ComboBox preampList;            // kGainSteps
  tk::Label untaggedCaption;          // "无增益信息时"
  tk::ComboBox untaggedList;          // kGainSteps
  tk::CheckBox preventClippingCheck;  // "防止削波"

  // The pre-amp's and the untagged gain's items: whole dB from -kMaxSettingGainDb up, as
  // "-15 dB" … "0 dB" … "+15 dB".
  static std::string GainStepText(int db);
  static int GainStepIndex(int db);
  static int GainStepDb(int index);

 protected:
  void buildControls() override;
};

extern SettingsWindowForm SettingsWindow;

// The about page's text: a description, an empty line, the author and the date.
extern const char* const kAboutText;
