// The settings window on real windows, in-process with the real main and playlist windows:
// its layout and fonts, both pages, and what each color choice repaints and stores.
#include "settings_window/settings_window.h"
#include "forms/playlist_window_form.h"
#include "forms/settings_window_form.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include "forms/main_window_form.h"
#include "settings_window/color_painting.h"
#include "state/paths.h"
#include "state/settings_store.h"
#include "tests/support/player_driver.h"
#include "tests/support/player_windows.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_paths.h"
#include "text/utf8.h"
#include "toolkit/font.h"
#include "toolkit/message_loop.h"

using testsupport::ReadIni;

namespace {

// The real player windows are built once for the whole suite, and the playlist window is shown.
// Each test then resets the three colors, applies them and opens a settings window. TearDown
// destroys that window, so the next SetUp never finds one already open.
class SettingsWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testsupport::BuildPlayerWindows();
    PlaylistWindow.show();
  }
  // Each test opens its own settings window over the default colors, with no settings
  // file yet in its own program folder.
  void SetUp() override {
    // 3289650 is RGB(50, 50, 50) and 57472 is RGB(128, 224, 0); a COLORREF holds red in its low
    // byte. These are the values the restore-defaults checks expect.
    BackgroundColor = 3289650;
    FontColor = 57472;
    SpectrumColor = 57472;
    // Only background and font have an apply step here. The spectrum color is checked later only
    // through its swatch and its stored value.
    ApplyBackgroundColor();
    ApplyFontColor();
    OpenSettingsWindow();
    // An ASSERT in SetUp ends the test there, so no test body runs without a window.
    ASSERT_TRUE(SettingsWindow.exists());
  }
  void TearDown() override { SettingsWindow.destroy(); }
  // Screen reads poll: a repaint reaches the screen when the window system gets to it.
  static bool Shows(HWND window, int x, int y, COLORREF color) {
    // The window is raised before each read, because a screen pixel belongs to whichever window is
    // on top at that point.
    Raise(window);
    // Polls with WaitUntil's default timeout and fails if the color never arrives.
    return testsupport::WaitUntil([&] { return testsupport::ScreenPixel(window, x, y) == color; });
  }
  // On top of the windows of this desktop, so what is read from the screen is its own.
  static void Raise(HWND window) {
    // SWP_NOMOVE and SWP_NOSIZE keep the window's place; SWP_NOACTIVATE raises it without taking
    // focus. Running the pending messages lets the resulting repaints happen before the screen is
    // read.
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    testsupport::RunPendingMessages();
  }
  // Reads one key from the settings file at SettingsPath. The stored text is what each test
  // compares.
  static std::string Setting(const char* key) { return ReadIni(SettingsPath, key); }
  // As a member, it exists for the fixture's whole lifetime, including SetUp and TearDown.
  testsupport::ProgramFolder folder_;
};

// Each list-view message passed here (LVM_GETBKCOLOR, LVM_GETTEXTBKCOLOR, LVM_GETTEXTCOLOR) takes
// no arguments and returns its color as the result.
COLORREF ListColor(UINT message) {
  return static_cast<COLORREF>(SendMessageA(PlaylistWindow.trackList.handle(), message, 0, 0));
}

// Packs left, top, width and height into a RECT, so right and bottom hold width and height, not
// edges. The layout table below writes its places the same way.
RECT InParent(const tk::Control& c) { return RECT{c.left(), c.top(), c.width(), c.height()}; }

}  // namespace

// GetWindowRect measures the outer size, frame and caption included. With no thick frame and no
// maximize box, the user cannot change that size.
TEST_F(SettingsWindowTest, WindowIs300By180WithItsFixedFrame) {
  HWND w = SettingsWindow.handle();
  EXPECT_EQ(SettingsWindow.caption(), "设置选项");
  RECT outer;
  GetWindowRect(w, &outer);
  EXPECT_EQ(outer.right - outer.left, 300);
  EXPECT_EQ(outer.bottom - outer.top, 180);
  LONG style = GetWindowLongA(w, GWL_STYLE);
  EXPECT_TRUE(style & WS_CAPTION);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
}

// Each case gives a control's place, its text, and whether its font is checked. The swatches and
// pickers have no font to check, so their cases skip that part.
TEST_F(SettingsWindowTest, EveryControlHasItsPlaceSizeTextAndFont) {
  SettingsWindowForm& s = SettingsWindow;
  struct Case {
    const char* name;
    const tk::Control& control;
    RECT place;  // left, top, width, height in the window's client area
    const char* text;
    bool hasFont;
  } cases[] = {
      {"settingsTabs", s.settingsTabs, {0, 0, 296, 155}, "", true},
      {"backgroundCaption", s.backgroundCaption, {18, 32, 72, 20}, "当前背景颜色", true},
      {"fontCaption", s.fontCaption, {18, 64, 72, 20}, "当前字体颜色", true},
      {"spectrumCaption", s.spectrumCaption, {18, 96, 72, 20}, "当前频谱颜色", true},
      {"backgroundSwatch", s.backgroundSwatch, {96, 32, 50, 20}, "", false},
      {"fontSwatch", s.fontSwatch, {96, 64, 50, 20}, "", false},
      {"spectrumSwatch", s.spectrumSwatch, {96, 96, 50, 20}, "", false},
      {"backgroundHint", s.backgroundHint, {152, 34, 50, 15}, "设置颜色", true},
      {"fontHint", s.fontHint, {152, 66, 50, 15}, "设置颜色", true},
      {"spectrumHint", s.spectrumHint, {152, 98, 50, 20}, "设置颜色", true},
      {"backgroundPicker", s.backgroundPicker, {205, 32, 75, 20}, "", false},
      {"fontPicker", s.fontPicker, {205, 64, 75, 20}, "", false},
      {"spectrumPicker", s.spectrumPicker, {205, 96, 75, 20}, "", false},
      {"autoSaveNote", s.autoSaveNote, {8, 126, 165, 20}, "播放器将自动保存颜色设置", true},
      {"restoreDefaultsButton", s.restoreDefaultsButton, {220, 120, 58, 22}, "恢复默认", true},
      {"aboutGroup", s.aboutGroup, {8, 24, 280, 122}, "关于软件", true},
      // Inside the group box, at 10,25 of it.
      {"aboutText", s.aboutText, {18, 49, 260, 85}, kAboutText, true},
      {"resumeCheck", s.resumeCheck, {18, 26, 260, 20}, "启动时恢复上次的曲目、位置和窗口", true},
      {"mediaKeysCheck", s.mediaKeysCheck, {18, 46, 260, 20}, "其他程序在前台时也响应媒体键", true},
      {"playbackNote", s.playbackNote, {18, 66, 260, 16}, "媒体键设置在下次启动时生效", true},
      {"titlesFromTagsCheck", s.titlesFromTagsCheck, {18, 82, 130, 20}, "从标签读取歌曲名", true},
      {"trayCheck", s.trayCheck, {150, 82, 130, 20}, "最小化到通知区域", true},
      {"gainModeCaption", s.gainModeCaption, {18, 109, 50, 16}, "回放增益", true},
      {"preampCaption", s.preampCaption, {150, 109, 40, 16}, "预增益", true},
      {"untaggedCaption", s.untaggedCaption, {18, 132, 74, 16}, "无增益信息时", true},
      {"preventClippingCheck", s.preventClippingCheck, {180, 128, 100, 20}, "防止削波", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RECT r = InParent(c.control);
    EXPECT_EQ(r.left, c.place.left);
    EXPECT_EQ(r.top, c.place.top);
    EXPECT_EQ(r.right, c.place.right);
    EXPECT_EQ(r.bottom, c.place.bottom);
    EXPECT_EQ(c.control.text(), c.text);
    // A control with hasFont must return a font from WM_GETFONT; a null handle fails the ASSERT
    // before GetObjectW is called.
    if (!c.hasFont) continue;
    auto font = reinterpret_cast<HFONT>(SendMessageA(c.control.handle(), WM_GETFONT, 0, 0));
    ASSERT_TRUE(font);
    LOGFONTW lf{};
    ASSERT_TRUE(GetObjectW(font, sizeof lf, &lf));
    EXPECT_EQ(lf.lfFaceName, tk::UiFontFace());  // "微软雅黑" where it is installed
    // In LOGFONT, a negative height is a character height of 12 logical units. Weight 400 is
    // FW_NORMAL, quality 1 is DRAFT_QUALITY, and 0x22 is FF_SWISS | VARIABLE_PITCH.
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_FALSE(lf.lfItalic);
    EXPECT_FALSE(lf.lfUnderline);
    EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);  // every script, through font linking
    EXPECT_EQ(lf.lfQuality, 1);
    EXPECT_EQ(lf.lfPitchAndFamily, 0x22);
  }
}

TEST_F(SettingsWindowTest, TabsSwitchBetweenTheColorsAndTheAboutPage) {
  SettingsWindowForm& s = SettingsWindow;
  HWND tab = s.settingsTabs.handle();
  // Three tabs in order: colors, about, playback. Page indexes 0 to 2 are used below.
  ASSERT_EQ(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0), 3);
  const char* titles[] = {"颜色设置", "关于软件", "播放设置"};
  for (int i = 0; i < 3; ++i) {
    wchar_t title[32] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = title;
    item.cchTextMax = 32;
    // The text is read through the wide message so the Chinese titles arrive intact, then
    // converted to UTF-8 for the comparison.
    SendMessageW(tab, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(text::Utf8(title), titles[i]);
  }
  // One sample of controls from each of the first two pages, whose visibility must swap when the
  // page changes.
  const tk::Control* page0[] = {&s.backgroundCaption, &s.backgroundSwatch, &s.backgroundPicker,
                                &s.autoSaveNote, &s.restoreDefaultsButton};
  const tk::Control* page1[] = {&s.aboutGroup, &s.aboutText};
  std::string shots = testsupport::BinaryDir() + "\\screenshots";
  // The return value is ignored: the folder may already exist from an earlier test.
  CreateDirectoryW(text::Wide(shots).c_str(), nullptr);

  Raise(s.handle());
  EXPECT_EQ(s.settingsTabs.currentPage(), 0);
  for (auto* c : page0) EXPECT_TRUE(c->visible());
  for (auto* c : page1) EXPECT_FALSE(c->visible());
  // Paints any pending area before the screenshot is taken.
  UpdateWindow(s.handle());
  EXPECT_TRUE(testsupport::SaveWindowScreenshot(s.handle(), shots + "\\settings_colors.bmp"));

  // A click on the second tab, as the user makes it.
  RECT second{};
  // Clicks the middle of the second tab's rectangle. Down and up are sent, not posted, so the page
  // has switched before the next check runs.
  SendMessageA(tab, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
  LPARAM at = MAKELPARAM((second.left + second.right) / 2, (second.top + second.bottom) / 2);
  SendMessageA(tab, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(tab, WM_LBUTTONUP, 0, at);
  EXPECT_EQ(s.settingsTabs.currentPage(), 1);
  for (auto* c : page0) EXPECT_FALSE(c->visible());
  for (auto* c : page1) EXPECT_TRUE(c->visible());
  // RDW_UPDATENOW with RDW_ALLCHILDREN repaints the newly shown children right away, so the
  // screenshot shows the about page.
  RedrawWindow(s.handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_TRUE(testsupport::SaveWindowScreenshot(s.handle(), shots + "\\settings_about.bmp"));

  // The about text: a description, an empty line, then two lines indented by 39 blanks.
  std::string about = s.aboutText.text();
  // Example layout: "description\r\n\r\nline1\r\nline2". first points at the first CR LF, the four
  // bytes there must be two CR LF pairs, and rest is split at its next CR LF into the two indented
  // lines.
  size_t first = about.find("\r\n");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(about.substr(0, first), "Lyrafen是一款简洁小巧、支持多种音频格式的开源音乐播放器。");
  EXPECT_EQ(about.substr(first, 4), "\r\n\r\n");
  std::string rest = about.substr(first + 4);
  size_t split = rest.find("\r\n");
  ASSERT_NE(split, std::string::npos);
  for (std::string line : {rest.substr(0, split), rest.substr(split + 2)}) {
    // Exactly 39 leading blanks, with some text after them.
    EXPECT_EQ(line.find_first_not_of(' '), 39u) << line;
    EXPECT_GT(line.size(), 39u);
  }

  // Switching pages in code must show and hide controls just as the mouse click did.
  s.settingsTabs.setCurrentPage(0);
  for (auto* c : page0) EXPECT_TRUE(c->visible());
  for (auto* c : page1) EXPECT_FALSE(c->visible());
}

TEST_F(SettingsWindowTest, ThePlaybackPageShowsAndStoresItsChoices) {
  SettingsWindowForm& s = SettingsWindow;
  // Page 2 is the playback page; the color pickers on page 0 must now be hidden.
  s.settingsTabs.setCurrentPage(2);
  for (const tk::Control* c : {static_cast<const tk::Control*>(&s.resumeCheck),
                               static_cast<const tk::Control*>(&s.mediaKeysCheck),
                               static_cast<const tk::Control*>(&s.titlesFromTagsCheck),
                               static_cast<const tk::Control*>(&s.trayCheck)}) {
    EXPECT_TRUE(c->visible());
  }
  EXPECT_FALSE(s.backgroundPicker.visible());
  // Nothing stored yet: all on but the notification area.
  const struct {
    // A reference, so the clicks act on the form's own boxes.
    tk::CheckBox& box;
    const char* key;
    bool startsOn;
  } boxes[] = {{s.resumeCheck, "恢复播放", true},
               {s.mediaKeysCheck, "全局媒体键", true},
               {s.titlesFromTagsCheck, "从标签读取歌曲名", true},
               {s.trayCheck, "最小化到通知区域", false}};
  for (const auto& b : boxes) {
    SCOPED_TRACE(b.key);
    EXPECT_EQ(b.box.checked(), b.startsOn);
    // A click, as the user makes it, turns the box over and stores the choice; another
    // turns it back.
    SendMessageA(b.box.handle(), BM_CLICK, 0, 0);
    // A click on a box that starts on stores "否"; the click back stores "是". So the file holds "是"
    // for on and "否" for off.
    EXPECT_EQ(b.box.checked(), !b.startsOn);
    EXPECT_EQ(Setting(b.key), b.startsOn ? "否" : "是");
    SendMessageA(b.box.handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(b.box.checked(), b.startsOn);
    EXPECT_EQ(Setting(b.key), b.startsOn ? "是" : "否");
  }
  // Opened again, the window shows what is stored.
  SendMessageA(s.resumeCheck.handle(), BM_CLICK, 0, 0);
  SendMessageA(s.trayCheck.handle(), BM_CLICK, 0, 0);
  SettingsWindow.destroy();
  OpenSettingsWindow();
  EXPECT_FALSE(SettingsWindow.resumeCheck.checked());
  EXPECT_TRUE(SettingsWindow.mediaKeysCheck.checked());
  EXPECT_TRUE(SettingsWindow.trayCheck.checked());
}

// The ReplayGain choices: what an empty settings file means, a choice stored the moment it
// is made (as the list tells its window when the user picks an item), shown again when the
// window opens.
TEST_F(SettingsWindowTest, TheReplayGainChoicesShowAndStoreThemselves) {
  SettingsWindowForm& s = SettingsWindow;
  s.settingsTabs.setCurrentPage(2);
  Raise(s.handle());
  RedrawWindow(s.handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  const std::string shots = testsupport::BinaryDir() + "\\screenshots";
  CreateDirectoryW(text::Wide(shots).c_str(), nullptr);
  EXPECT_TRUE(testsupport::SaveWindowScreenshot(s.handle(), shots + "\\settings_playback.bmp"));

  for (const tk::Control* c : {static_cast<const tk::Control*>(&s.gainModeList),
                               static_cast<const tk::Control*>(&s.preampList),
                               static_cast<const tk::Control*>(&s.untaggedList),
                               static_cast<const tk::Control*>(&s.preventClippingCheck)}) {
    EXPECT_TRUE(c->visible());
    // Every control lies inside the page, below the tabs' row and above its lower edge.
    EXPECT_GE(c->top(), 24);
    // 155 is the tab control's height from the layout table. Allowing 22 for a control's row keeps
    // each control above the page's lower edge.
    EXPECT_LE(c->top() + 22, 155);
  }
  // Nothing stored: track gains, no pre-amp, 0 dB for untagged files, clipping prevented.
  EXPECT_EQ(s.gainModeList.text(), "曲目");
  EXPECT_EQ(s.preampList.text(), "0 dB");
  EXPECT_EQ(s.untaggedList.text(), "0 dB");
  // Index 0 is -15 dB and index 30 is +15 dB, as the choices below show, so 31 items cover the
  // range in 1 dB steps.
  EXPECT_EQ(s.preampList.itemCount(), 31);
  EXPECT_TRUE(s.preventClippingCheck.checked());
  EXPECT_EQ(state::ReplayGainMode(), state::GainMode::Track);
  EXPECT_TRUE(state::PreventClipping());

  // setSelected changes the selection. The lambda then sends the list's parent the WM_COMMAND
  // carrying CBN_SELCHANGE, the list's control ID and its handle, which is what the store is
  // checked after.
  const auto choose = [](tk::ComboBox& list, int index) {
    list.setSelected(index);
    SendMessageW(GetParent(list.handle()), WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(list.handle()), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list.handle()));
  };
  // Index 2 of the gain modes is the album mode, stored as "专辑"; index 0, used at the end, is off,
  // stored as "关闭".
  choose(s.gainModeList, 2);
  EXPECT_EQ(Setting("回放增益"), "专辑");
  choose(s.preampList, 0);
  EXPECT_EQ(Setting("预增益"), "-15");
  // The stored value has no plus sign ("15"), though the reopened list shows "+15 dB".
  choose(s.untaggedList, 30);
  EXPECT_EQ(Setting("无增益信息时"), "15");
  SendMessageA(s.preventClippingCheck.handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(Setting("防止削波"), "否");
  EXPECT_EQ(state::ReplayGainMode(), state::GainMode::Album);
  EXPECT_EQ(state::ReplayGainPreampDb(), -15);
  EXPECT_EQ(state::UntaggedGainDb(), 15);
  EXPECT_FALSE(state::PreventClipping());

  // Destroy and reopen: every choice must come back from the stored values, not from the previous
  // window.
  SettingsWindow.destroy();
  OpenSettingsWindow();
  EXPECT_EQ(SettingsWindow.gainModeList.text(), "专辑");
  EXPECT_EQ(SettingsWindow.preampList.text(), "-15 dB");
  EXPECT_EQ(SettingsWindow.untaggedList.text(), "+15 dB");
  EXPECT_FALSE(SettingsWindow.preventClippingCheck.checked());
  choose(SettingsWindow.gainModeList, 0);
  EXPECT_EQ(Setting("回放增益"), "关闭");
  EXPECT_EQ(state::ReplayGainMode(), state::GainMode::Off);
}

TEST_F(SettingsWindowTest, PickingAColorRepaintsWhatItColorsAndStoresIt) {
  SettingsWindowForm& s = SettingsWindow;
  const COLORREF red = RGB(200, 10, 20), blue = RGB(0, 40, 220), yellow = RGB(230, 220, 0);
  MainWindow.titleLabel.setTextColor(RGB(1, 2, 3));
  // The color is read back after setting it, so the later comparison uses what the label actually
  // holds. A background pick must leave the label text color alone.
  const COLORREF labelsBefore = MainWindow.titleLabel.textColor();

  s.backgroundPicker.pick(red);
  // BackgroundColor is a signed 32-bit value, so the COLORREF is cast before comparing.
  EXPECT_EQ(BackgroundColor, static_cast<int32_t>(red));
  EXPECT_EQ(MainWindow.background(), red);
  EXPECT_EQ(PlaylistWindow.background(), red);
  EXPECT_EQ(MainWindow.频谱画板.backgroundColor(), red);
  EXPECT_EQ(ListColor(LVM_GETBKCOLOR), red);
  EXPECT_EQ(ListColor(LVM_GETTEXTBKCOLOR), red);
  EXPECT_EQ(s.backgroundSwatch.backgroundColor(), red);
  EXPECT_EQ(Setting("背景颜色"), std::to_string(red));
  EXPECT_EQ(MainWindow.titleLabel.textColor(), labelsBefore);
  EXPECT_TRUE(Shows(MainWindow.handle(), 5, 5, red));

  s.fontPicker.pick(blue);
  EXPECT_EQ(FontColor, static_cast<int32_t>(blue));
  // The font color reaches these five main-window labels and the list's text color.
  for (const tk::TransparentLabel* l :
       {&MainWindow.playModeLabel, &MainWindow.elapsedTimeLabel, &MainWindow.titleLabel,
        &MainWindow.trackNumberLabel, &MainWindow.playStateLabel})
    EXPECT_EQ(l->textColor(), blue);
  EXPECT_EQ(ListColor(LVM_GETTEXTCOLOR), blue);
  EXPECT_EQ(s.fontSwatch.backgroundColor(), blue);
  EXPECT_EQ(Setting("字体颜色"), std::to_string(blue));

  // The spectrum color changes only its swatch and its stored value.
  s.spectrumPicker.pick(yellow);
  EXPECT_EQ(SpectrumColor, static_cast<int32_t>(yellow));
  EXPECT_EQ(s.spectrumSwatch.backgroundColor(), yellow);
  EXPECT_EQ(Setting("频谱颜色"), std::to_string(yellow));
  EXPECT_EQ(MainWindow.background(), red);
  EXPECT_EQ(MainWindow.playModeLabel.textColor(), blue);
  // The middle of the spectrum swatch, placed at 96, 96 with size 50 by 20: x is 96 + 50 / 2, y is
  // 96 + 10.
  EXPECT_TRUE(Shows(s.handle(), 96 + 25, 96 + 10, yellow));

  // "恢复默认" puts the three defaults back on screen and in the file.
  s.restoreDefaultsButton.click();
  EXPECT_EQ(BackgroundColor, 3289650);
  EXPECT_EQ(FontColor, 57472);
  EXPECT_EQ(SpectrumColor, 57472);
  EXPECT_EQ(MainWindow.background(), RGB(50, 50, 50));
  EXPECT_EQ(PlaylistWindow.background(), RGB(50, 50, 50));
  EXPECT_EQ(MainWindow.频谱画板.backgroundColor(), RGB(50, 50, 50));
  EXPECT_EQ(MainWindow.playStateLabel.textColor(), RGB(128, 224, 0));
  EXPECT_EQ(ListColor(LVM_GETBKCOLOR), RGB(50, 50, 50));
  EXPECT_EQ(ListColor(LVM_GETTEXTCOLOR), RGB(128, 224, 0));
  EXPECT_EQ(s.backgroundSwatch.backgroundColor(), RGB(50, 50, 50));
  EXPECT_EQ(s.fontSwatch.backgroundColor(), RGB(128, 224, 0));
  EXPECT_EQ(s.spectrumSwatch.backgroundColor(), RGB(128, 224, 0));
  EXPECT_EQ(Setting("背景颜色"), "3289650");
  EXPECT_EQ(Setting("字体颜色"), "57472");
  EXPECT_EQ(Setting("频谱颜色"), "57472");
  EXPECT_TRUE(Shows(MainWindow.handle(), 5, 5, RGB(50, 50, 50)));
  // The middle of the background swatch at 96, 32, the same way.
  EXPECT_TRUE(Shows(s.handle(), 96 + 25, 32 + 10, RGB(50, 50, 50)));
}

TEST_F(SettingsWindowTest, OpeningShowsTheCurrentColorsAndNeverMakesASecondWindow) {
  // SetUp's window is destroyed first, so the next open reads the colors set just below.
  SettingsWindow.destroy();
  BackgroundColor = RGB(10, 20, 30);
  FontColor = RGB(40, 50, 60);
  SpectrumColor = RGB(70, 80, 90);
  OpenSettingsWindow();
  HWND first = SettingsWindow.handle();
  EXPECT_EQ(SettingsWindow.backgroundSwatch.backgroundColor(), RGB(10, 20, 30));
  EXPECT_EQ(SettingsWindow.fontSwatch.backgroundColor(), RGB(40, 50, 60));
  EXPECT_EQ(SettingsWindow.spectrumSwatch.backgroundColor(), RGB(70, 80, 90));
  // A second open while the window exists must return the same handle. Top-level windows of this
  // process titled "设置选项" are then counted to confirm there is only one.
  OpenSettingsWindow();
  EXPECT_EQ(SettingsWindow.handle(), first);
  int windows = 0;
  for (HWND h : testsupport::TopLevelWindowsOf(GetCurrentProcessId()))
    if (testsupport::WindowText(h) == "设置选项") ++windows;
  EXPECT_EQ(windows, 1);
}

TEST_F(SettingsWindowTest, ReopeningGivesBackTheLastBackgroundBrush) {
  // The brush the window paints its background with, as any child without its own color
  // gets it.
  auto brush = [] {
    // WM_CTLCOLORSTATIC is sent straight to the window with a window DC, and its result is taken
    // as the background brush. The window keeps ownership of the brush; the test only reads the
    // handle.
    HDC dc = GetDC(SettingsWindow.handle());
    auto b = reinterpret_cast<HBRUSH>(
        SendMessageA(SettingsWindow.handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), 0));
    ReleaseDC(SettingsWindow.handle(), dc);
    return b;
  };
  for (int round = 0; round < 3; ++round) {
    HBRUSH before = brush();
    // The brush must be a live GDI object before the close; GetObjectType returns 0 for a handle
    // that is not.
    ASSERT_NE(GetObjectType(before), 0u);
    SendMessageA(SettingsWindow.handle(), WM_CLOSE, 0, 0);
    ASSERT_FALSE(SettingsWindow.exists());
    OpenSettingsWindow();
    ASSERT_TRUE(SettingsWindow.exists());
    HBRUSH after = brush();
    // Passes when the reopened window returns the same brush, or when the earlier brush no longer
    // exists as a GDI object. Three rounds repeat the close-and-reopen cycle.
    EXPECT_TRUE(after == before || GetObjectType(before) == 0) << "round " << round;
  }
}
