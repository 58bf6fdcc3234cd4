// Tooltips, moving and creating image buttons.
#include <gtest/gtest.h>

#include "tests/skin/skin_test_support.h"
// After windows.h, which it builds on.
#include <commctrl.h>

namespace {

using skintest::TestWindow;

// Reads the child's screen rectangle and maps it into the parent's client coordinates, passing the
// RECT as two POINTs (top-left, bottom-right), so results compare directly with the numbers given
// when the button was made.
RECT PlaceOf(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Each button starts at 10,20 with size 30×15, i.e. {10, 20, 40, 35}. An absent value keeps the
// current one: w=50 alone gives right 10+50=60, and all four given (1,2,3,4) give {1, 2, 4, 6}.
TEST(Move, KeepsWhateverIsNotGiven) {
  TestWindow window;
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
  // A fresh button and control per case, destroyed at the end, so no case starts from the previous
  // case's move.
  for (const auto& c : cases) {
    PngControl control;
    HWND b = window.button(10, 20, 30, 15);
    control.Attach(b);
    control.Move(c.x, c.y, c.w, c.h);
    RECT r = PlaceOf(b);
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
    DestroyWindow(b);
  }
}

// Asks the shared tooltip window for the text of the tool keyed by the control's window; the
// buffer size is passed as wParam so the reply fits in 256 bytes.
std::string TipText(HWND control) {
  char text[256] = {};
  TTTOOLINFOA tool{};
  tool.cbSize = TTTOOLINFOA_V2_SIZE;
  tool.hwnd = control;
  tool.lpszText = text;
  SendMessageA(ToolTipWindow, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
  return text;
}

// Reads back the tool's flags, used below to tell a centred tooltip from the default placement.
UINT TipFlags(HWND control) {
  TTTOOLINFOA tool{};
  tool.cbSize = TTTOOLINFOA_V2_SIZE;
  tool.hwnd = control;
  SendMessageA(ToolTipWindow, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&tool));
  return tool.uFlags;
}

TEST(SetToolTip, OneSharedWindowOneToolPerControlAndASecondCallReplacesTheText) {
  TestWindow window;
  PngControl control;
  HWND a = window.button(10, 10, 20, 20);
  HWND b = window.button(40, 10, 20, 20);
  control.Attach(a);
  control.SetToolTip("播放");
  ASSERT_NE(ToolTipWindow, nullptr);
  HWND shared = ToolTipWindow;
  // The count is taken after the first call, so the second call on the same control must replace
  // the text rather than add a tool.
  int before = static_cast<int>(SendMessageA(ToolTipWindow, TTM_GETTOOLCOUNT, 0, 0));
  control.SetToolTip("暂停");
  EXPECT_EQ(SendMessageA(ToolTipWindow, TTM_GETTOOLCOUNT, 0, 0), before);
  EXPECT_EQ(TipText(a), "暂停");
  EXPECT_EQ(control.GetProperty(png_property::kToolTips), 1);
  EXPECT_FALSE(TipFlags(a) & TTF_CENTERTIP);

  // The same control object is moved to another button; the first button's tool must keep its
  // text.
  control.Attach(b);
  control.SetToolTip("下一曲", 0);  // placement 0: centred under the control
  EXPECT_EQ(ToolTipWindow, shared);
  EXPECT_EQ(SendMessageA(ToolTipWindow, TTM_GETTOOLCOUNT, 0, 0), before + 1);
  EXPECT_TRUE(TipFlags(b) & TTF_CENTERTIP);
  EXPECT_EQ(TipText(a), "暂停");
  // The tooltip's own subclassing sits on top of the image button's and the click still
  // arrives once.
  SendMessageA(b, BM_CLICK, 0, 0);
  skintest::Settle();
  EXPECT_EQ(TestWindow::clicks(), 1);
}

TEST(Create, MakesAVisibleImageButtonAndRefusesAMissingParent) {
  TestWindow window;
  PngControl control;
  // Bottom is expected at 20+15=35 below, matching the given top and height.
  HWND b = control.Create(window.hwnd, 10, 20, 30, 15, std::string("新按钮"));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(control.GetWindow(), b);
  EXPECT_EQ(GetParent(b), window.hwnd);
  EXPECT_TRUE(IsWindowVisible(b));
  EXPECT_TRUE(GetWindowLongPtrA(b, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
  EXPECT_EQ(png_control::Property(b, png_property::kType), kImageButton);
  char text[32] = {};
  GetWindowTextA(b, text, sizeof text);
  EXPECT_STREQ(text, "新按钮");
  RECT r = PlaceOf(b);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.bottom, 35);

  // A missing parent yields no window and must leave the control's current window as it was.
  EXPECT_EQ(control.Create(nullptr, 0, 0, 10, 10), nullptr);
  EXPECT_EQ(control.GetWindow(), b);  // the failed creation changed nothing
}

TEST(Redraw, RepaintsFromAFreshSnapshot) {
  TestWindow window;
  PngControl control;
  HWND b = window.button(10, 10, 20, 10);
  control.AttachImageButton(b, skintest::FixtureImage("half.png"));
  window.repaint();
  EXPECT_NE(png_control::Property(b, png_property::kCacheBitmap), 0);
  // After the cache was filled by the repaint, Redraw must invalidate the button so the next paint
  // draws again.
  control.Redraw();
  EXPECT_TRUE(GetUpdateRect(b, nullptr, FALSE));
  UpdateWindow(b);
  EXPECT_EQ(window.pixel(12, 12), RGB(255, 0, 0));
}

}  // namespace
