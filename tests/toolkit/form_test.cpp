// A form and the toolkit's own controls on it: messages reach the control they are for,
// pictures decode from image-file bytes and are drawn, and GDI+ starts once.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/wait.h"
#include "toolkit/button.h"
#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/image_button.h"
#include "toolkit/picture_button.h"
#include "toolkit/timer.h"
#include "toolkit/transparent_label.h"

namespace {

// Where the picture button draws no picture it shows this color, so the pixel checks below compare
// against it.
constexpr COLORREF kBackground = RGB(50, 50, 50);

// A BMP file of 2 × 2 pixels, all of one color.
std::string BmpBytes(COLORREF color) {
  const int stride = 8;  // two 3-byte pixels, padded to four bytes
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  file.bfType = 0x4D42;
  // Pixels follow the two headers at once: with a 14-byte file header and a 40-byte info header
  // they start at 54, and the file size is 54 + 2 rows × 8 = 70 bytes.
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + 2 * stride;
  info.biSize = sizeof info;
  info.biWidth = 2;
  // A positive height stores rows bottom-up; with every pixel one color the row order makes no
  // difference.
  info.biHeight = 2;
  info.biPlanes = 1;
  info.biBitCount = 24;
  std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
  bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
  for (int row = 0; row < 2; ++row) {
    // BMP keeps each 24-bit pixel as blue, green, red, the reverse of COLORREF's order.
    const char pixel[3] = {static_cast<char>(GetBValue(color)), static_cast<char>(GetGValue(color)),
                           static_cast<char>(GetRValue(color))};
    std::string line(pixel, 3);
    line.append(pixel, 3);
    // Two zero bytes pad each 6-byte row to the 8-byte stride.
    line.append(2, '\0');
    bytes += line;
  }
  return bytes;
}

// The controls are members so tests can reach them and set their handlers; buildControls creates
// each on this form.
class TestForm : public tk::Form {
 public:
  tk::Button button;
  tk::TransparentLabel label;
  tk::PictureButton picture;
  tk::Timer timer;

 protected:
  void buildControls() override {
    button.create(*this, tk::ControlSpec{10, 10, 60, 20, "按钮"});
    label.create(*this, tk::ControlSpec{10, 40, 60, 20, "标签"}, tk::Align::Left);
    // The picture button is 20 × 10, so the click at (7, 2) and the pixel at (5, 5) both fall
    // inside it.
    picture.create(*this, tk::ControlSpec{10, 70, 20, 10, ""});
    timer.attach(*this);
  }
};

// Destroying in the destructor removes the window even when an ASSERT leaves a test early.
struct ShownForm {
  ShownForm() {
    tk::FormSpec spec;
    spec.left = 50;
    spec.top = 50;
    spec.width = 120;
    spec.height = 100;
    spec.caption = "工具包测试";
    spec.background = kBackground;
    form.load(spec, true);
  }
  ~ShownForm() { form.destroy(); }
  TestForm form;
};

TEST(Form, HandsEachMessageToTheControlItIsFor) {
  ShownForm f;
  TestForm& form = f.form;
  ASSERT_TRUE(form.exists());
  EXPECT_EQ(form.caption(), "工具包测试");
  EXPECT_EQ(form.label.text(), "标签");

  // pictureX starts at -1 so that a handler never called cannot pass for a click at x = 0.
  int clicks = 0, presses = 0, pictureX = -1, ticks = 0;
  form.button.onClick = [&] { ++clicks; };
  form.label.onLeftButtonDown = [&] { ++presses; };
  form.picture.onLeftButtonDown = [&](int x) { pictureX = x; };
  form.timer.onTick = [&] { ++ticks; };

  // SendMessageA runs the handler before it returns, so the counters can be checked with no
  // message loop.
  SendMessageA(form.button.handle(), BM_CLICK, 0, 0);
  SendMessageA(form.label.handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  SendMessageA(form.picture.handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, 2));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(pictureX, 7);
  form.timer.setPeriod(10);
  EXPECT_TRUE(testsupport::WaitUntil([&] { return ticks > 0; }));
  form.timer.setPeriod(0);

  // Once the form is gone its controls of toolkit classes no longer hold their windows.
  HWND label = form.label.handle();
  form.destroy();
  EXPECT_FALSE(IsWindow(label));
  EXPECT_EQ(form.handle(), nullptr);
  EXPECT_EQ(form.label.handle(), nullptr);
  EXPECT_EQ(form.picture.handle(), nullptr);
}

TEST(Form, HandsRegisteredMessagesToItsHookAndNothingElse) {
  ShownForm f;
  std::vector<std::pair<WPARAM, LPARAM>> seen;
  UINT registered = RegisterWindowMessageA("LyrafenFormTest");
  f.form.onRegisteredMessage = [&](UINT message, WPARAM wp, LPARAM lp) {
    EXPECT_EQ(message, registered);
    seen.emplace_back(wp, lp);
  };
  // The form answers 0 for a registered message, since the hook returns nothing.
  EXPECT_EQ(SendMessageA(f.form.handle(), registered, 7, 9), 0);
  SendMessageA(f.form.handle(), WM_USER + 7, 1, 2);  // the form's own range: not registered
  SendMessageA(f.form.handle(), WM_NULL, 0, 0);
  // Only the registered message reached the hook; WM_USER + 7 and WM_NULL did not.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].first, 7u);
  EXPECT_EQ(seen[0].second, 9);
}

class ButtonRowForm : public tk::Form {
 public:
  tk::ImageButton first, second, third;

 protected:
  void buildControls() override {
    first.create(*this, tk::ControlSpec{10, 10, 20, 20, "一"});
    second.create(*this, tk::ControlSpec{40, 10, 20, 20, "二"});
    third.create(*this, tk::ControlSpec{70, 10, 20, 20, "三"});
  }
};

// Tab moves the focus to the next button and Shift+Tab to the one before, both round the
// ends. Shift is held through this thread's keyboard state, which is where the form reads it.
TEST(Form, TabAndShiftTabMoveTheFocusThroughItsButtonsBothWays) {
  tk::FormSpec spec;
  spec.width = 120;
  spec.height = 60;
  spec.caption = "焦点测试";
  ButtonRowForm form;
  form.load(spec, true);
  // A copy of the thread's real key state, put back after each press so a held Shift does not
  // carry into later steps or tests.
  BYTE keys[256] = {};
  ASSERT_TRUE(GetKeyboardState(keys));
  auto press = [&](bool shift) {
    BYTE held[256];
    std::memcpy(held, keys, sizeof held);
    // The high bit 0x80 marks a key as down in a keyboard-state array.
    held[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(held);
    SendMessageA(form.handle(), WM_KEYDOWN, VK_TAB, 0);
    SetKeyboardState(keys);
    return GetFocus();
  };
  // Focus must start on the first button for the steps below to land where listed.
  SetFocus(form.first.handle());
  ASSERT_EQ(GetFocus(), form.first.handle());
  struct Step {
    bool shift;
    const tk::ImageButton& lands;
  };
  // Tab goes first → second → third and wraps to first; Shift+Tab then wraps back to third, then
  // second, then first.
  const Step steps[] = {{false, form.second}, {false, form.third}, {false, form.first},
                        {true, form.third},   {true, form.second}, {true, form.first}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.shift ? "Shift+Tab" : "Tab");
    EXPECT_EQ(press(step.shift), step.lands.handle());
  }
  form.destroy();
}

TEST(Image, DecodesImageFileBytesAndNothingElse) {
  // A second start must hand back the same nonzero token, showing GDI+ is started only once.
  const ULONG_PTR token = tk::StartGdiplus();
  EXPECT_NE(token, 0u);
  EXPECT_EQ(tk::StartGdiplus(), token);

  const std::string bmp = BmpBytes(RGB(255, 0, 0));
  const struct {
    const char* what;
    std::string bytes;
    bool decodes;
  } cases[] = {
      {"a BMP file", bmp, true},
      {"no bytes", "", false},
      {"text", "not an image at all", false},
      {"a cut header", bmp.substr(0, 20), false},
  };
  for (const auto& c : cases) {
    tk::Image image(c.bytes);
    EXPECT_EQ(image.handle() != nullptr, c.decodes) << c.what;
  }

  tk::Image image(bmp);
  UINT width = 0;
  gdip::GdipGetImageWidth(image.handle(), &width);
  // Two pixels wide, as BmpBytes writes it.
  EXPECT_EQ(width, 2u);
  image.load("not an image");  // replaces the one held
  EXPECT_EQ(image.handle(), nullptr);
}

TEST(PictureButton, DrawsItsPictureAtItsTopLeftOverTheFormsBackground) {
  ShownForm f;
  tk::PictureButton& picture = f.form.picture;
  picture.setPicture(BmpBytes(RGB(255, 0, 0)));
  EXPECT_TRUE(picture.hasPicture());
  // Each read takes and releases the button's own device context.
  auto pixel = [&](int x, int y) {
    HDC dc = GetDC(picture.handle());
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(picture.handle(), dc);
    return c;
  };
  // Painting happens later than setPicture, so the check repeats UpdateWindow until red shows at
  // (1, 1), inside the 2 × 2 picture.
  EXPECT_TRUE(testsupport::WaitUntil([&] {
    UpdateWindow(picture.handle());
    return pixel(1, 1) == RGB(255, 0, 0);
  }));
  EXPECT_EQ(pixel(5, 5), kBackground);

  picture.setPicture("");
  EXPECT_FALSE(picture.hasPicture());
  // With the picture cleared, the same pixel must return to the form's background.
  EXPECT_TRUE(testsupport::WaitUntil([&] {
    UpdateWindow(picture.handle());
    return pixel(1, 1) == kBackground;
  }));
}

}  // namespace
