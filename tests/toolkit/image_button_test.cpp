// Image buttons on a real form: what they draw in each state, the styles that let the form
// show beneath them, that they still click, and their tooltips and moves.
#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>
#include <gtest/gtest.h>
#include <oleacc.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/test_paths.h"
#include "tests/support/wait.h"
#include "text/utf8.h"
#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/image_button.h"

namespace {

using tk::ButtonState;
using tk::ImagePlacement;

constexpr COLORREF kBackground = RGB(50, 50, 50);
constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 255, 0),
                   kYellow = RGB(255, 255, 0);

// The images made by tests/skin/make-fixtures.sh, decoded once and kept for the whole run
// (a button does not own its images).
GpImageHandle FixtureImage(const std::string& name) {
  static std::deque<tk::Image> kept;
  kept.emplace_back(
      testsupport::ReadFileBytes(testsupport::BinaryDir() + "\\tests\\skin\\fixtures\\" + name));
  return kept.back().handle();
}

// Lets every pending paint and posted message run.
void Settle() { testsupport::RunPendingMessages(); }

// A visible dark-grey form that makes buttons on demand and counts their clicks.
class ButtonForm : public tk::Form {
 public:
  ButtonForm() {
    tk::FormSpec spec;
    spec.left = spec.top = 100;
    spec.width = 200;
    spec.height = 100;
    spec.background = kBackground;
    load(spec, true);
    Settle();
  }
  ~ButtonForm() override { destroy(); }

  tk::ImageButton& button(int x, int y, int w, int h, const char* text = "Caption") {
    buttons_.push_back(std::make_unique<tk::ImageButton>());
    tk::ImageButton& b = *buttons_.back();
    b.create(*this, tk::ControlSpec{x, y, w, h, text});
    b.onClick = [this] { ++clicks; };
    return b;
  }
  tk::Button& plainButton(int x, int y, int w, int h) {
    plain_.push_back(std::make_unique<tk::Button>());
    plain_.back()->create(*this, tk::ControlSpec{x, y, w, h, "Plain"});
    return *plain_.back();
  }
  // An image button with its normal image, painted.
  tk::ImageButton& skinned(int x, int y, int w, int h, GpImageHandle normal) {
    tk::ImageButton& b = button(x, y, w, h);
    b.setImages(normal);
    repaint();
    return b;
  }

  // Paints everything now, form first, and returns once it is on the window.
  void repaint() const {
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    UpdateWindow(hwnd_);
    Settle();
  }
  COLORREF pixel(int x, int y) const {
    HDC dc = GetDC(hwnd_);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(hwnd_, dc);
    return c;
  }

  int clicks = 0;

 private:
  std::vector<std::unique_ptr<tk::ImageButton>> buttons_;
  std::vector<std::unique_ptr<tk::Button>> plain_;
};

// Every pixel of the rectangle (form coordinates) has the color, now.
::testing::AssertionResult AreaIsNow(const ButtonForm& f, RECT r, COLORREF color) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (COLORREF c = f.pixel(x, y); c != color)
        return ::testing::AssertionFailure()
               << "pixel " << x << "," << y << " is " << std::hex << c << ", not " << color;
  return ::testing::AssertionSuccess();
}
// The same, polled: a repaint shows when the window system gets to it.
::testing::AssertionResult AreaIs(const ButtonForm& f, RECT r, COLORREF color) {
  testsupport::WaitUntil([&] { return static_cast<bool>(AreaIsNow(f, r, color)); });
  return AreaIsNow(f, r, color);
}

TEST(ImageButton, DrawsTheImageOverWhatLiesBeneathAndNeverItsCaption) {
  // Left half opaque red, right half transparent: the background must show through it,
  // with no trace of the button's face or caption.
  ButtonForm f;
  f.skinned(10, 10, 20, 10, FixtureImage("half.png"));
  EXPECT_TRUE(AreaIs(f, {10, 10, 20, 20}, kRed));
  EXPECT_TRUE(AreaIs(f, {20, 10, 30, 20}, kBackground));
}

TEST(ImageButton, WithoutImagesTheButtonIsInvisibleButStillClicks) {
  ButtonForm f;
  tk::ImageButton& b = f.skinned(10, 10, 40, 20, nullptr);
  EXPECT_TRUE(AreaIs(f, {10, 10, 50, 30}, kBackground));
  SendMessageA(b.handle(), BM_CLICK, 0, 0);
  Settle();
  EXPECT_EQ(f.clicks, 1);
}

TEST(ImageButton, PointerOverShowsTheHoverImageAndLeavingShowsTheNormalOneAgain) {
  ButtonForm f;
  tk::ImageButton& b = f.skinned(10, 10, 20, 10, FixtureImage("half.png"));
  b.setImages(std::nullopt, FixtureImage("blue.png"));
  // Keep the real pointer over the button, so leave tracking does not end the hover at once.
  RECT r;
  GetWindowRect(b.handle(), &r);
  SetCursorPos(r.left + 5, r.top + 5);
  ASSERT_TRUE(testsupport::WaitUntil([&] {
    POINT at{};
    return GetCursorPos(&at) && at.x == r.left + 5 && at.y == r.top + 5;
  }));
  PostMessageA(b.handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  Settle();
  EXPECT_EQ(b.state(), ButtonState::Hover);
  EXPECT_TRUE(AreaIs(f, {10, 10, 30, 20}, kBlue));

  PostMessageA(b.handle(), WM_MOUSELEAVE, 0, 0);
  Settle();
  EXPECT_EQ(b.state(), ButtonState::Normal);
  EXPECT_TRUE(AreaIs(f, {10, 10, 20, 20}, kRed));
  EXPECT_TRUE(AreaIs(f, {20, 10, 30, 20}, kBackground));
  SetCursorPos(0, 0);
}

TEST(ImageButton, DisablingShowsTheDisabledImageAndEnablingTheNormalOne) {
  ButtonForm f;
  tk::ImageButton& b = f.skinned(10, 10, 20, 10, FixtureImage("yellow.png"));
  b.setImages(std::nullopt, std::nullopt, std::nullopt, FixtureImage("green.png"));
  EnableWindow(b.handle(), FALSE);
  Settle();
  EXPECT_EQ(b.state(), ButtonState::Disabled);
  EXPECT_TRUE(AreaIs(f, {10, 10, 30, 20}, kGreen));
  EnableWindow(b.handle(), TRUE);
  Settle();
  EXPECT_TRUE(AreaIs(f, {10, 10, 30, 20}, kYellow));
}

TEST(ImageButton, WithOnlyTheNormalImageEveryStateShowsIt) {
  ButtonForm f;
  tk::ImageButton& b = f.button(10, 10, 20, 10);
  b.setImages(FixtureImage("yellow.png"));
  f.repaint();
  EXPECT_EQ(b.image(ButtonState::Hover), nullptr);
  HWND h = b.handle();
  SetFocus(h);
  SendMessageA(h, BM_SETSTATE, 0, 0);  // focused and not pushed
  EXPECT_EQ(b.state(), ButtonState::Hover);
  EXPECT_TRUE(AreaIs(f, {10, 10, 30, 20}, kYellow));
  SendMessageA(h, BM_SETSTATE, 1, 0);
  EXPECT_EQ(b.state(), ButtonState::Pressed);
  EXPECT_TRUE(AreaIs(f, {10, 10, 30, 20}, kYellow));
  EnableWindow(h, FALSE);
  EXPECT_EQ(b.state(), ButtonState::Disabled);
  EXPECT_TRUE(AreaIs(f, {10, 10, 30, 20}, kYellow));
  EnableWindow(h, TRUE);
  EXPECT_EQ(b.state(), ButtonState::Normal);
  EXPECT_TRUE(AreaIs(f, {10, 10, 30, 20}, kYellow));
  // A given null clears an image; one not given is left alone.
  b.setImages(std::nullopt, FixtureImage("blue.png"));
  b.setImages(nullptr);
  EXPECT_EQ(b.image(ButtonState::Normal), nullptr);
  EXPECT_NE(b.image(ButtonState::Hover), nullptr);
}

TEST(ImageButton, PressingAndReleasingClicksOnceAndEndsInANonPressedState) {
  ButtonForm f;
  tk::ImageButton& b = f.skinned(10, 10, 20, 10, FixtureImage("yellow.png"));
  b.setImages(std::nullopt, std::nullopt, FixtureImage("blue.png"));
  SendMessageA(b.handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  Settle();
  EXPECT_EQ(b.state(), ButtonState::Pressed);
  EXPECT_TRUE(AreaIs(f, {10, 10, 30, 20}, kBlue));
  SendMessageA(b.handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  Settle();
  EXPECT_NE(b.state(), ButtonState::Pressed);
  EXPECT_TRUE(AreaIs(f, {10, 10, 30, 20}, kYellow));
  EXPECT_EQ(f.clicks, 1);
}

TEST(ImageButton, FitPlacementCentresAShrunkImage) {
  ButtonForm f;
  tk::ImageButton& b = f.skinned(10, 10, 33, 33, FixtureImage("wide.png"));  // 40 x 20 blue
  b.setPlacement(ImagePlacement::Fit);
  // The snapshot is what lies beneath, so the form repaints first.
  f.repaint();
  // Drawn at (0, 8) with size 33 x 16.
  EXPECT_TRUE(AreaIs(f, {10, 10, 43, 17}, kBackground));
  EXPECT_TRUE(AreaIs(f, {12, 19, 41, 33}, kBlue));
  EXPECT_TRUE(AreaIs(f, {10, 35, 43, 43}, kBackground));
}

TEST(ImagePlacement, DestinationRectangles) {
  const struct {
    ImagePlacement type;
    float iw, ih;
    int w, h;
    RECT expected;
  } cases[] = {
      {ImagePlacement::Fit, 40, 20, 33, 33, {0, 8, 33, 24}},      // shrunk to the width
      {ImagePlacement::Fit, 20, 40, 33, 33, {8, 0, 24, 33}},      // shrunk to the height
      {ImagePlacement::Fit, 10, 10, 33, 33, {11, 11, 21, 21}},    // never enlarged
      {ImagePlacement::Fit, 100, 80, 33, 20, {4, 0, 29, 20}},     // wider and taller: both steps
      {ImagePlacement::Natural, 40, 20, 33, 33, {0, 0, 40, 20}},  // own size, cut at the edges
      {ImagePlacement::Stretch, 10, 10, 33, 23, {0, 0, 33, 23}},
      {static_cast<ImagePlacement>(7), 5, 6, 33, 33, {0, 0, 5, 6}},  // unknown: natural
  };
  for (const auto& c : cases) {
    RECT r = tk::ImageRect(c.type, c.iw, c.ih, c.w, c.h);
    EXPECT_EQ(r.left, c.expected.left) << c.iw << "x" << c.ih;
    EXPECT_EQ(r.top, c.expected.top) << c.iw << "x" << c.ih;
    EXPECT_EQ(r.right, c.expected.right) << c.iw << "x" << c.ih;
    EXPECT_EQ(r.bottom, c.expected.bottom) << c.iw << "x" << c.ih;
  }
}

TEST(ImageButton, TheFormShowsBeneathEveryButtonAndEachClickArrivesOnce) {
  ButtonForm f;
  tk::ImageButton& a = f.skinned(10, 10, 20, 10, nullptr);
  tk::ImageButton& b = f.skinned(40, 10, 20, 10, nullptr);
  EXPECT_FALSE(GetWindowLongPtrA(f.handle(), GWL_STYLE) & WS_CLIPCHILDREN);
  for (HWND h : {a.handle(), b.handle()}) {
    EXPECT_FALSE(GetWindowLongPtrA(h, GWL_STYLE) & WS_CLIPSIBLINGS);
    EXPECT_TRUE(GetWindowLongPtrA(h, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
    EXPECT_EQ(GetWindowLongPtrA(h, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    EXPECT_EQ(SendMessageA(h, tk::ImageButton::kImagesQuery, 0, 0), 1);  // no images
  }
  a.setImages(FixtureImage("half.png"), FixtureImage("blue.png"));
  EXPECT_EQ(SendMessageA(a.handle(), tk::ImageButton::kImagesQuery, 0, 0), 1 | 2 | 4);
  EXPECT_EQ(
      SendMessageA(f.plainButton(70, 10, 20, 10).handle(), tk::ImageButton::kImagesQuery, 0, 0), 0);
  SendMessageA(a.handle(), BM_CLICK, 0, 0);
  SendMessageA(b.handle(), BM_CLICK, 0, 0);
  Settle();
  EXPECT_EQ(f.clicks, 2);
}

TEST(ImageButton, TheFormGivesImageButtonsATransparentBackground) {
  ButtonForm f;
  tk::ImageButton& b = f.skinned(10, 10, 20, 10, nullptr);
  tk::Button& plain = f.plainButton(40, 10, 20, 10);
  HDC dc = GetDC(f.handle());
  auto color = [&](HWND control) {
    return SendMessageA(f.handle(), WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc),
                        reinterpret_cast<LPARAM>(control));
  };
  SetBkMode(dc, OPAQUE);
  EXPECT_EQ(color(b.handle()), reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH)));
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  SetBkMode(dc, OPAQUE);
  EXPECT_NE(color(plain.handle()), reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH)));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  ReleaseDC(f.handle(), dc);
}

// Two image buttons sharing a place, as play and pause do: swapping them must not leave the
// hidden one's image in the snapshot beneath the shown one.
TEST(ImageButton, SwappingButtonsThatShareAPlaceShowsOnlyTheVisibleOne) {
  ButtonForm f;
  HWND shown = f.skinned(10, 10, 20, 10, FixtureImage("yellow.png")).handle();
  tk::ImageButton& second = f.button(10, 10, 20, 10);
  HWND hidden = second.handle();
  ShowWindow(hidden, SW_HIDE);
  second.setImages(FixtureImage("half.png"));
  f.repaint();
  EXPECT_TRUE(AreaIs(f, {10, 10, 30, 20}, kYellow));
  for (int round = 0; round < 2; ++round) {
    ShowWindow(hidden, SW_SHOW);
    ShowWindow(shown, SW_HIDE);
    Settle();
    EXPECT_TRUE(AreaIs(f, {10, 10, 20, 20}, kRed)) << round;
    EXPECT_TRUE(AreaIs(f, {20, 10, 30, 20}, kBackground)) << round;
    std::swap(shown, hidden);
    ShowWindow(hidden, SW_SHOW);
    ShowWindow(shown, SW_HIDE);
    Settle();
    EXPECT_TRUE(AreaIs(f, {10, 10, 30, 20}, kYellow)) << round;
    std::swap(shown, hidden);
  }
}

// A new background color of the form shows through the transparent part of the image.
TEST(ImageButton, ANewFormBackgroundShowsThroughTheImage) {
  ButtonForm f;
  f.skinned(10, 10, 20, 10, FixtureImage("half.png"));
  f.setBackground(kBlue);
  UpdateWindow(f.handle());
  Settle();
  EXPECT_TRUE(AreaIs(f, {10, 10, 20, 20}, kRed));
  EXPECT_TRUE(AreaIs(f, {20, 10, 30, 20}, kBlue));
}

// Focus and the button's own pushed state move the drawing state as a user sees it.
TEST(ImageButton, FocusAndPushedStateChangesFollowTheStateTable) {
  ButtonForm f;
  tk::ImageButton& b = f.skinned(10, 10, 20, 10, FixtureImage("yellow.png"));
  tk::ImageButton& other = f.skinned(40, 10, 20, 10, nullptr);
  SetFocus(other.handle());
  SendMessageA(b.handle(), BM_SETSTATE, 1, 0);
  EXPECT_EQ(b.state(), ButtonState::Pressed);
  SendMessageA(b.handle(), BM_SETSTATE, 0, 0);
  EXPECT_EQ(b.state(), ButtonState::Normal);  // no focus

  SendMessageA(b.handle(), BM_SETSTATE, 1, 0);
  SetFocus(b.handle());
  EXPECT_TRUE(b.hasFocus());
  EXPECT_EQ(b.state(), ButtonState::Hover);  // focus ends a press
  SendMessageA(b.handle(), BM_SETSTATE, 0, 0);
  EXPECT_EQ(b.state(), ButtonState::Hover);  // focused
  SetFocus(other.handle());
  EXPECT_FALSE(b.hasFocus());
  EXPECT_EQ(b.state(), ButtonState::Normal);
  Settle();
  EXPECT_TRUE(AreaIs(f, {10, 10, 30, 20}, kYellow));
}

RECT PlaceOf(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

TEST(ImageButton, MoveKeepsWhateverIsNotGiven) {
  ButtonForm f;
  const struct {
    std::optional<int> x, y, w, h;
    RECT expected;
  } cases[] = {
      {5, std::nullopt, std::nullopt, std::nullopt, {5, 20, 35, 35}},
      {std::nullopt, 7, std::nullopt, std::nullopt, {10, 7, 40, 22}},
      {std::nullopt, std::nullopt, 50, std::nullopt, {10, 20, 60, 35}},
      {std::nullopt, std::nullopt, std::nullopt, 3, {10, 20, 40, 23}},
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt, {10, 20, 40, 35}},
      {1, 2, 3, 4, {1, 2, 4, 6}},
  };
  for (const auto& c : cases) {
    tk::ImageButton& b = f.button(10, 20, 30, 15);
    b.move(c.x, c.y, c.w, c.h);
    RECT r = PlaceOf(b.handle());
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
    DestroyWindow(b.handle());
  }
}

std::string TipText(HWND control) {
  wchar_t tip[256] = {};
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = control;
  tool.lpszText = tip;
  SendMessageW(tk::ImageButton::ToolTipWindow(), TTM_GETTEXTW, 256,
               reinterpret_cast<LPARAM>(&tool));
  return text::Utf8(tip);
}

UINT TipFlags(HWND control) {
  TTTOOLINFOA tool{};
  tool.cbSize = TTTOOLINFOA_V2_SIZE;
  tool.hwnd = control;
  SendMessageA(tk::ImageButton::ToolTipWindow(), TTM_GETTOOLINFOA, 0,
               reinterpret_cast<LPARAM>(&tool));
  return tool.uFlags;
}

TEST(ImageButton, OneSharedTooltipWindowOneToolPerButtonAndASecondCallReplacesTheText) {
  ButtonForm f;
  tk::ImageButton& a = f.button(10, 10, 20, 20);
  tk::ImageButton& b = f.button(40, 10, 20, 20);
  a.setToolTip("播放");
  HWND shared = tk::ImageButton::ToolTipWindow();
  ASSERT_NE(shared, nullptr);
  auto tools = [&] { return SendMessageA(shared, TTM_GETTOOLCOUNT, 0, 0); };
  LRESULT before = tools();
  a.setToolTip("暂停");
  EXPECT_EQ(tools(), before);
  EXPECT_EQ(TipText(a.handle()), "暂停");
  EXPECT_FALSE(TipFlags(a.handle()) & TTF_CENTERTIP);

  b.setToolTip("下一曲", 0);  // placement 0: centred under the button
  EXPECT_EQ(tk::ImageButton::ToolTipWindow(), shared);
  EXPECT_EQ(tools(), before + 1);
  EXPECT_TRUE(TipFlags(b.handle()) & TTF_CENTERTIP);
  EXPECT_EQ(TipText(a.handle()), "暂停");
  // The tooltip's own subclassing sits on top of the image button's and the click still
  // arrives once.
  SendMessageA(b.handle(), BM_CLICK, 0, 0);
  Settle();
  EXPECT_EQ(f.clicks, 1);
}

TEST(ImageButton, MadeVisibleWithItsTextAtItsPlace) {
  ButtonForm f;
  tk::ImageButton& b = f.button(10, 20, 30, 15, "新按钮");
  ASSERT_NE(b.handle(), nullptr);
  EXPECT_EQ(GetParent(b.handle()), f.handle());
  EXPECT_TRUE(IsWindowVisible(b.handle()));
  EXPECT_EQ(b.text(), "新按钮");
  RECT r = PlaceOf(b.handle());
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.bottom, 35);
}

TEST(ImageButton, RedrawRepaintsFromAFreshSnapshot) {
  ButtonForm f;
  tk::ImageButton& b = f.skinned(10, 10, 20, 10, FixtureImage("half.png"));
  b.redraw();
  EXPECT_TRUE(GetUpdateRect(b.handle(), nullptr, FALSE));
  UpdateWindow(b.handle());
  EXPECT_EQ(f.pixel(12, 12), kRed);
}

// What a screen reader asks the button, in this process: its name and role. The name is
// in the system's UTF-16, made from our ANSI text.
struct Accessible {
  HRESULT found = E_FAIL;
  std::wstring name;
  LONG role = 0;
};
Accessible AskAccessible(HWND button) {
  Accessible a;
  IAccessible* object = nullptr;
  a.found = AccessibleObjectFromWindow(button, OBJID_CLIENT, __uuidof(IAccessible),
                                       reinterpret_cast<void**>(&object));
  if (FAILED(a.found) || !object) return a;
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  if (SUCCEEDED(object->get_accName(self, &name)) && name) a.name = name;
  SysFreeString(name);
  VARIANT role{};
  if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4) a.role = role.lVal;
  object->Release();
  return a;
}

std::wstring WideOf(const char* utf8) { return text::Wide(utf8); }

TEST(ImageButton, AScreenReaderHearsItsTipOrItsCaptionAsAPushButton) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  {
    ButtonForm f;
    struct Case {
      const char* caption;
      const char* tips[2];  // set in turn (null: none); the last one set is the name
      const char* name;
    };
    const Case cases[] = {
        {"上一曲", {nullptr, nullptr}, "上一曲"},
        {"播放", {"播放 (空格)", nullptr}, "播放 (空格)"},
        {"暂停", {"暂停", "继续播放"}, "继续播放"},
        {"", {nullptr, nullptr}, ""},
    };
    int x = 0;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      tk::ImageButton& b = f.button(x, 10, 20, 20, c.caption);
      x += 25;
      for (const char* tip : c.tips)
        if (tip) b.setToolTip(tip);
      b.setImages(FixtureImage("half.png"));
      Accessible a = AskAccessible(b.handle());
      ASSERT_TRUE(SUCCEEDED(a.found)) << std::hex << a.found;
      EXPECT_EQ(a.name, WideOf(c.name));
      EXPECT_EQ(a.role, ROLE_SYSTEM_PUSHBUTTON);
    }
    // The reader's press is a click, and it finds the button where it is.
    tk::ImageButton& pressed = f.button(150, 10, 30, 20, "下一曲");
    IAccessible* object = nullptr;
    ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(
        pressed.handle(), OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&object))));
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    LONG left = 0, top = 0, width = 0, height = 0;
    EXPECT_EQ(object->accLocation(&left, &top, &width, &height, self), S_OK);
    RECT r{};
    GetWindowRect(pressed.handle(), &r);
    EXPECT_EQ(left, r.left);
    EXPECT_EQ(top, r.top);
    EXPECT_EQ(width, 30);
    EXPECT_EQ(height, 20);
    int before = f.clicks;
    EXPECT_EQ(object->accDoDefaultAction(self), S_OK);
    EXPECT_TRUE(testsupport::WaitUntil([&] { return f.clicks == before + 1; }));
    object->Release();
  }
  CoUninitialize();
}

}  // namespace
