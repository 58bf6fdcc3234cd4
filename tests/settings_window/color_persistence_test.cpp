// The real player: colors picked in the system color dialog repaint the player, are
// stored, come back after a restart, and "恢复默认" puts the defaults back; stored values
// with more than color bits in them are cut to their color.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "tests/support/player_driver.h"
#include "tests/support/screenshot.h"

using namespace testsupport;

namespace {

constexpr DWORD kWait = 15000;
// The color dialog's red, green and blue boxes.
constexpr int kRedBox = 706, kGreenBox = 707, kBlueBox = 708;

HWND OpenSettings(PlayerProcess& p) {
  HWND main = p.mainWindow();
  // The right-button menu is the only way to the settings window; it is opened once the
  // start-up's activation has settled.
  if (!p.settledForeground()) return nullptr;
  PostMessageA(main, WM_RBUTTONUP, 0, MAKELPARAM(150, 95));
  bool menu = WaitUntil(
      [&] {
        for (HWND h : TopLevelWindowsOf(p.pid())) {
          char cls[32] = {};
          GetClassNameA(h, cls, sizeof cls);
          if (std::string(cls) == "#32768" && IsWindowVisible(h)) return true;
        }
        return false;
      },
      kWait);
  if (!menu) return nullptr;
  PostMessageA(main, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageA(main, WM_KEYDOWN, VK_RETURN, 0);
  HWND settings = p.waitForTopLevel("设置选项", kWait);
  if (settings) WaitUntil([&] { return IsWindowVisible(settings) != 0; }, kWait);
  return settings;
}

HWND ColorDialog(const PlayerProcess& p) {
  HWND found = nullptr;
  WaitUntil(
      [&] {
        for (HWND h : TopLevelWindowsOf(p.pid())) {
          char cls[32] = {};
          GetClassNameA(h, cls, sizeof cls);
          if (std::string(cls) == "#32770" && IsWindowVisible(h) && GetDlgItem(h, kRedBox)) {
            found = h;
            return true;
          }
        }
        return false;
      },
      kWait);
  return found;
}

// Clicks a picker and chooses `color` in the dialog it opens, as a user types it in.
bool PickInDialog(const PlayerProcess& p, HWND picker, COLORREF color) {
  PostMessageA(picker, BM_CLICK, 0, 0);
  HWND dialog = ColorDialog(p);
  if (!dialog) return false;
  const std::pair<int, int> boxes[] = {
      {kRedBox, GetRValue(color)}, {kGreenBox, GetGValue(color)}, {kBlueBox, GetBValue(color)}};
  for (auto [id, value] : boxes) {
    std::string text = std::to_string(value);
    SendMessageA(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  PostMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  return WaitUntil([&] { return !IsWindow(dialog); }, kWait);
}

long Close(PlayerProcess& p) {
  HWND close = p.control(main_window::kCloseButton);
  if (!close) return -2;
  PostMessageA(close, BM_CLICK, 0, 0);
  return p.waitForExit(kWait);
}

// A point of the main window that no control covers, and the middle of each swatch.
constexpr POINT kMainBackground{5, 5};
constexpr POINT Middle(const ControlPlace& swatch) {
  return {swatch.x + swatch.width / 2, swatch.y + 10};
}
constexpr POINT kSwatch[3] = {Middle(settings_window::kBackgroundSwatch),
                              Middle(settings_window::kFontSwatch),
                              Middle(settings_window::kSpectrumSwatch)};

bool ShowsColor(HWND window, POINT at, COLORREF color) {
  return WaitUntil([&] { return ScreenPixel(window, at.x, at.y) == color; }, kWait);
}

}  // namespace

TEST(ColorPersistence, PickedColorsAreShownStoredAndBackAfterARestart) {
  PlayerProcess p;
  ASSERT_TRUE(p.start());
  HWND settings = OpenSettings(p);
  ASSERT_TRUE(settings);
  // The swatches show the colors in use when the window opens.
  EXPECT_TRUE(ShowsColor(settings, kSwatch[0], RGB(50, 50, 50)));
  EXPECT_TRUE(ShowsColor(settings, kSwatch[1], RGB(128, 224, 0)));
  EXPECT_TRUE(ShowsColor(settings, kSwatch[2], RGB(128, 224, 0)));

  const struct {
    const ControlPlace& picker;
    const char* key;
    COLORREF color;
  } picks[] = {
      {settings_window::kBackgroundPicker, "背景颜色", RGB(200, 10, 20)},
      {settings_window::kFontPicker, "字体颜色", RGB(0, 40, 220)},
      {settings_window::kSpectrumPicker, "频谱颜色", RGB(230, 220, 0)},
  };
  const std::string ini = p.file("配置文件.ini");
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(picks[i].key);
    HWND picker = p.control(settings, picks[i].picker);
    ASSERT_TRUE(picker);
    ASSERT_TRUE(PickInDialog(p, picker, picks[i].color));
    EXPECT_TRUE(WaitUntil(
        [&] { return ReadIni(ini, picks[i].key) == std::to_string(picks[i].color); }, kWait))
        << ReadIni(ini, picks[i].key);
    EXPECT_TRUE(ShowsColor(settings, kSwatch[i], picks[i].color));
  }
  EXPECT_TRUE(ShowsColor(p.mainWindow(), kMainBackground, picks[0].color));
  SaveWindowScreenshot(p.mainWindow(), BinaryDir() + "\\screenshots\\main_after_pick.bmp");
  ASSERT_EQ(Close(p), 0);

  // The next start paints with the stored colors, and the swatches show them.
  ASSERT_TRUE(p.start());
  EXPECT_TRUE(ShowsColor(p.mainWindow(), kMainBackground, picks[0].color));
  settings = OpenSettings(p);
  ASSERT_TRUE(settings);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(ShowsColor(settings, kSwatch[i], picks[i].color));

  // "恢复默认": the defaults on screen and in the file.
  HWND restore = p.control(settings, settings_window::kRestoreDefaultsButton);
  ASSERT_TRUE(restore);
  PostMessageA(restore, BM_CLICK, 0, 0);
  EXPECT_TRUE(ShowsColor(p.mainWindow(), kMainBackground, RGB(50, 50, 50)));
  EXPECT_TRUE(ShowsColor(settings, kSwatch[0], RGB(50, 50, 50)));
  EXPECT_TRUE(ShowsColor(settings, kSwatch[1], RGB(128, 224, 0)));
  EXPECT_TRUE(ShowsColor(settings, kSwatch[2], RGB(128, 224, 0)));
  EXPECT_EQ(ReadIni(ini, "背景颜色"), "3289650");
  EXPECT_EQ(ReadIni(ini, "字体颜色"), "57472");
  EXPECT_EQ(ReadIni(ini, "频谱颜色"), "57472");
  EXPECT_EQ(Close(p), 0);
}

TEST(ColorPersistence, StoredColorsKeepOnlyTheirColorBits) {
  // Values an older or hand-edited file may hold: a high byte set (GDI would read it as a
  // palette index) or a negative number.
  PlayerProcess p;
  const COLORREF background = RGB(255, 0, 0), font = RGB(0, 255, 0), spectrum = RGB(0, 0, 255);
  ASSERT_TRUE(WriteFileBytes(
      p.file("配置文件.ini"),
      testsupport::Gbk("[配置设置]\r\n"
                       "背景颜色=" +
                       std::to_string(0x01000000u | background) + "\r\n" +
                       "字体颜色=" + std::to_string(static_cast<int32_t>(0xFF000000u | font)) +
                       "\r\n" + "频谱颜色=" + std::to_string(0x7F000000u | spectrum) + "\r\n")));
  ASSERT_TRUE(p.start());
  HWND playlist = p.playlistWindow();
  ASSERT_TRUE(playlist);
  HWND list = FindWindowExA(playlist, nullptr, "SysListView32", nullptr);
  ASSERT_TRUE(list);
  EXPECT_EQ(SendMessageA(list, LVM_GETBKCOLOR, 0, 0), static_cast<LRESULT>(background));
  EXPECT_EQ(SendMessageA(list, LVM_GETTEXTBKCOLOR, 0, 0), static_cast<LRESULT>(background));
  EXPECT_EQ(SendMessageA(list, LVM_GETTEXTCOLOR, 0, 0), static_cast<LRESULT>(font));
  EXPECT_TRUE(ShowsColor(p.mainWindow(), kMainBackground, background));
  HWND settings = OpenSettings(p);
  ASSERT_TRUE(settings);
  EXPECT_TRUE(ShowsColor(settings, kSwatch[0], background));
  EXPECT_TRUE(ShowsColor(settings, kSwatch[1], font));
  EXPECT_TRUE(ShowsColor(settings, kSwatch[2], spectrum));
  EXPECT_EQ(Close(p), 0);
}
