/*
 * Builds the settings window as a fixed-frame window that is shown as soon as it loads. Each
 * control is made on the window and then handed to one of the three tab pages. The colour pickers
 * start from the colours in use. The two gain lists are filled with one text per whole dB from
 * GainStepText. GainStepIndex and GainStepDb turn a dB value into its place in those lists and
 * back again, so a chosen index always maps back to the dB it shows.
 */
#include "forms/settings_window_form.h"

#include "state/colors.h"
#include "state/settings_values.h"

SettingsWindowForm SettingsWindow;

const char* const kAboutText =
    "Lyrafen是一款简洁小巧、支持多种音频格式的开源音乐播放器。\r\n"
    "\r\n"
    "                                       作者：Lyrafen 开发组\r\n"
    "                                       日期：2026年12月";

void SettingsWindowForm::load() {
  tk::FormSpec spec;
  spec.left = 120;
  spec.top = 120;
  spec.width = kWidth;
  spec.height = kHeight;
  spec.caption = "设置选项";
  spec.frame = tk::FrameStyle::FixedSingle;
  spec.background = GetSysColor(COLOR_BTNFACE);
  tk::Form::load(spec, true);
}

void SettingsWindowForm::buildControls() {
  using S = tk::ControlSpec;
  settingsTabs.create(*this, S{0, 0, 296, 155, ""}, {"颜色设置", "关于软件", "播放设置"});
  // The labels and the group box take the window's color, so it is the tab page's.
  setBackground(settingsTabs.bodyColor());

  backgroundCaption.create(*this, S{18, 32, 72, 20, "当前背景颜色"});
  fontCaption.create(*this, S{18, 64, 72, 20, "当前字体颜色"});
  spectrumCaption.create(*this, S{18, 96, 72, 20, "当前频谱颜色"});
  backgroundSwatch.create(*this, S{96, 32, 50, 20, ""});
  fontSwatch.create(*this, S{96, 64, 50, 20, ""});
  spectrumSwatch.create(*this, S{96, 96, 50, 20, ""});
  backgroundHint.create(*this, S{152, 34, 50, 15, "设置颜色"});
  fontHint.create(*this, S{152, 66, 50, 15, "设置颜色"});
  spectrumHint.create(*this, S{152, 98, 50, 20, "设置颜色"});
  // The pickers open at the colors in use, so the dialog starts from them.
  backgroundPicker.create(*this, S{205, 32, 75, 20, ""}, static_cast<COLORREF>(BackgroundColor));
  fontPicker.create(*this, S{205, 64, 75, 20, ""}, static_cast<COLORREF>(FontColor));
  spectrumPicker.create(*this, S{205, 96, 75, 20, ""}, static_cast<COLORREF>(SpectrumColor));
  autoSaveNote.create(*this, S{8, 126, 165, 20, "播放器将自动保存颜色设置"});
  restoreDefaultsButton.create(*this, S{220, 120, 58, 22, "恢复默认"});
  // Page numbers follow the order of the tab captions given at creation: 0 is the colours, 1 is
  // the about page, 2 is the playback choices.
  for (tk::Control* c : std::initializer_list<tk::Control*>{
           &backgroundCaption, &fontCaption, &spectrumCaption, &backgroundSwatch, &fontSwatch,
           &spectrumSwatch, &backgroundHint, &fontHint, &spectrumHint, &backgroundPicker,
           &fontPicker, &spectrumPicker, &autoSaveNote, &restoreDefaultsButton})
    settingsTabs.addToPage(0, *c);

  aboutGroup.create(*this, S{8, 24, 280, 122, "关于软件"});
  aboutText.create(*this, aboutGroup.inside(S{10, 25, 260, 85, kAboutText}));
  // The label lies above its frame.
  SetWindowPos(aboutGroup.handle(), aboutText.handle(), 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  settingsTabs.addToPage(1, aboutGroup);
  settingsTabs.addToPage(1, aboutText);

  resumeCheck.create(*this, S{18, 26, 260, 20, "启动时恢复上次的曲目、位置和窗口"}, true);
  mediaKeysCheck.create(*this, S{18, 46, 260, 20, "其他程序在前台时也响应媒体键"}, true);
  playbackNote.create(*this, S{18, 66, 260, 16, "媒体键设置在下次启动时生效"});
  titlesFromTagsCheck.create(*this, S{18, 82, 130, 20, "从标签读取歌曲名"}, true);
  trayCheck.create(*this, S{150, 82, 130, 20, "最小化到通知区域"}, true);
  // ReplayGain in two rows; each list's field is as tall as the font needs, its height here
  // is the open list's room.
  gainModeCaption.create(*this, S{18, 109, 50, 16, "回放增益"});
  gainModeList.create(*this, S{70, 105, 60, 120, ""}, {"关闭", "曲目", "专辑"});
  preampCaption.create(*this, S{150, 109, 40, 16, "预增益"});
  // The steps run from -kMaxSettingGainDb up to +kMaxSettingGainDb inclusive, one per dB, so there
  // are 2 × kMaxSettingGainDb + 1 items. The item at index i stands for i - kMaxSettingGainDb dB,
  // which matches GainStepIndex and GainStepDb.
  std::vector<std::string> steps;
  for (int db = -state::kMaxSettingGainDb; db <= state::kMaxSettingGainDb; ++db)
    steps.push_back(GainStepText(db));
  // The pre-amp list and the untagged list share the same steps, so one index means the same dB in
  // both.
  preampList.create(*this, S{192, 105, 70, 200, ""}, steps);
  untaggedCaption.create(*this, S{18, 132, 74, 16, "无增益信息时"});
  untaggedList.create(*this, S{94, 128, 70, 200, ""}, steps);
  preventClippingCheck.create(*this, S{180, 128, 100, 20, "防止削波"}, true);
  for (tk::Control* c : std::initializer_list<tk::Control*>{
           &resumeCheck, &mediaKeysCheck, &playbackNote, &titlesFromTagsCheck, &trayCheck,
           &gainModeCaption, &gainModeList, &preampCaption, &preampList, &untaggedCaption,
           &untaggedList, &preventClippingCheck})
    settingsTabs.addToPage(2, *c);
}

// Only positive values get a written "+": 3 gives "+3 dB", 0 gives "0 dB" and -3 gives "-3 dB".
std::string SettingsWindowForm::GainStepText(int db) {
  return (db > 0 ? "+" : "") + state::IntToText(db) + " dB";
}

// Shifting by the maximum puts the lowest step at index 0 and 0 dB at index kMaxSettingGainDb.
// Nothing checks the range, so a dB value beyond the maximum gives an index past the list.
int SettingsWindowForm::GainStepIndex(int db) { return db + state::kMaxSettingGainDb; }

int SettingsWindowForm::GainStepDb(int index) { return index - state::kMaxSettingGainDb; }
