#include "settings_window/settings_window.h"

#include "app/settings_store.h"
#include "app/settings_values.h"
#include "settings_window/colors.h"

SettingsWindowForm SettingsWindow;

const char* const kAboutText =
    "Lyrafen是一款简洁小巧、支持多种音频格式的开源音乐播放器。\r\n"
    "\r\n"
    "                                       作者：Lyrafen 开发组\r\n"
    "                                       日期：2026年12月";

void OpenSettingsWindow() {
  if (SettingsWindow.exists()) {
    SettingsWindow.show();
    SetForegroundWindow(SettingsWindow.handle());
    return;
  }
  tk::FormSpec spec;
  spec.left = 120;
  spec.top = 120;
  spec.width = SettingsWindowForm::kWidth;
  spec.height = SettingsWindowForm::kHeight;
  spec.caption = "设置选项";
  spec.frame = tk::FrameStyle::FixedSingle;
  spec.background = GetSysColor(COLOR_BTNFACE);
  SettingsWindow.onCreated = ShowCurrentColors;
  SettingsWindow.load(spec, true);
}

void ShowCurrentColors() {
  SettingsWindow.标签5.setBackgroundColour(static_cast<COLORREF>(BackgroundColor));
  SettingsWindow.标签6.setBackgroundColour(static_cast<COLORREF>(FontColor));
  SettingsWindow.标签7.setBackgroundColour(static_cast<COLORREF>(SpectrumColor));
}

static void WriteColour(const char* key, int32_t colour) {
  app::WriteSetting(key, app::IntToText(colour));
}

static void OnBackgroundPicked() {
  BackgroundColor = static_cast<int32_t>(SettingsWindow.颜色选择器1.colour());
  ApplyBackgroundColor();
  WriteColour(app::kKeyBackgroundColor, BackgroundColor);
  ShowCurrentColors();
}

static void OnFontPicked() {
  FontColor = static_cast<int32_t>(SettingsWindow.颜色选择器2.colour());
  ApplyFontColor();
  WriteColour(app::kKeyFontColor, FontColor);
  ShowCurrentColors();
}

static void OnSpectrumPicked() {
  // The spectrum takes the colour at its next drawing; nothing to repaint here.
  SpectrumColor = static_cast<int32_t>(SettingsWindow.颜色选择器3.colour());
  WriteColour(app::kKeySpectrumColor, SpectrumColor);
  ShowCurrentColors();
}

static void RestoreDefaultColors() {
  BackgroundColor = app::Truncate(app::ToNumber(app::kDefaultBackgroundColor));
  FontColor = app::Truncate(app::ToNumber(app::kDefaultFontColor));
  SpectrumColor = app::Truncate(app::ToNumber(app::kDefaultSpectrumColor));
  ApplyBackgroundColor();
  ApplyFontColor();
  ShowCurrentColors();
  WriteColour(app::kKeyBackgroundColor, BackgroundColor);
  WriteColour(app::kKeyFontColor, FontColor);
  WriteColour(app::kKeySpectrumColor, SpectrumColor);
}

void SettingsWindowForm::buildControls() {
  using S = tk::ControlSpec;
  选择夹1.create(*this, S{0, 0, 296, 155, ""}, {"颜色设置", "关于软件"});
  // The labels and the group box take the window's colour, so it is the tab page's.
  setBackground(选择夹1.bodyColour());

  标签8.create(*this, S{18, 32, 72, 20, "当前背景颜色"});
  标签9.create(*this, S{18, 64, 72, 20, "当前字体颜色"});
  标签10.create(*this, S{18, 96, 72, 20, "当前频谱颜色"});
  标签5.create(*this, S{96, 32, 50, 20, ""});
  标签6.create(*this, S{96, 64, 50, 20, ""});
  标签7.create(*this, S{96, 96, 50, 20, ""});
  标签1.create(*this, S{152, 34, 50, 15, "设置颜色"});
  标签2.create(*this, S{152, 66, 50, 15, "设置颜色"});
  标签3.create(*this, S{152, 98, 50, 20, "设置颜色"});
  // The pickers open at the colours in use, so the dialog starts from them.
  颜色选择器1.create(*this, S{205, 32, 75, 20, ""}, static_cast<COLORREF>(BackgroundColor));
  颜色选择器2.create(*this, S{205, 64, 75, 20, ""}, static_cast<COLORREF>(FontColor));
  颜色选择器3.create(*this, S{205, 96, 75, 20, ""}, static_cast<COLORREF>(SpectrumColor));
  标签4.create(*this, S{8, 126, 165, 20, "播放器将自动保存颜色设置"});
  按钮1.create(*this, S{220, 120, 58, 22, "恢复默认"});
  for (tk::Control* c : std::initializer_list<tk::Control*>{
           &标签8, &标签9, &标签10, &标签5, &标签6, &标签7, &标签1, &标签2, &标签3, &颜色选择器1,
           &颜色选择器2, &颜色选择器3, &标签4, &按钮1})
    选择夹1.addToPage(0, *c);

  分组框1.create(*this, S{8, 24, 280, 122, "关于软件"});
  标签11.create(*this, 分组框1.inside(S{10, 25, 260, 85, kAboutText}));
  // The label lies above its frame.
  SetWindowPos(分组框1.handle(), 标签11.handle(), 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  选择夹1.addToPage(1, 分组框1);
  选择夹1.addToPage(1, 标签11);

  颜色选择器1.onColourChanged = OnBackgroundPicked;
  颜色选择器2.onColourChanged = OnFontPicked;
  颜色选择器3.onColourChanged = OnSpectrumPicked;
  按钮1.onClick = RestoreDefaultColors;
}
