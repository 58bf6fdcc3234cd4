// Image buttons on real windows: what they draw in each state, how they subclass, and that
// they still click.
#include <gtest/gtest.h>

#include "tests/skin/skin_test_support.h"

namespace {

using namespace png_control;
using skintest::FixtureImage;
using skintest::kBackground;
using skintest::Settle;
using skintest::TestWindow;

// Pixels are compared as exact COLORREF values, so each fixture's solid fill must reach the screen
// unchanged for a match.
constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 255, 0),
                   kYellow = RGB(255, 255, 0);

// Every pixel of the rectangle (parent coordinates) has the color, now.
::testing::AssertionResult AreaIsNow(const TestWindow& w, RECT r, COLORREF color) {
  // Scans the half-open rectangle row by row, excluding the right and bottom edges. It reports the
  // first differing pixel with its position and its colour in hex.
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (COLORREF c = w.pixel(x, y); c != color)
        return ::testing::AssertionFailure()
               << "pixel " << x << "," << y << " is " << std::hex << c << ", not " << color;
  return ::testing::AssertionSuccess();
}
// The same, polled: a repaint shows when the window system gets to it.
::testing::AssertionResult AreaIs(const TestWindow& w, RECT r, COLORREF color) {
  // The result of WaitUntil is ignored. The final AreaIsNow gives the verdict, together with the
  // message naming the wrong pixel.
  testsupport::WaitUntil([&] { return static_cast<bool>(AreaIsNow(w, r, color)); });
  return AreaIsNow(w, r, color);
}

// Each test gets a fresh parent window and PngControl. skinned places a button in parent
// coordinates, makes it an image button with the given normal image, and repaints so that the
// first pixel checks already see it drawn.
class ImageButtonTest : public ::testing::Test {
 protected:
  TestWindow window;
  PngControl control;
  HWND skinned(int x, int y, int w, int h, GpImageHandle normal) {
    HWND b = window.button(x, y, w, h);
    control.AttachImageButton(b, normal);
    window.repaint();
    return b;
  }
};

TEST_F(ImageButtonTest, DrawsTheImageOverWhatLiesBeneathAndNeverItsCaption) {
  // Left half opaque red, right half transparent: the background must show through it,
  // with no trace of the button's face or caption.
  skinned(10, 10, 20, 10, FixtureImage("half.png"));
  // The button spans x 10 to 29, so the left ten columns show half.png's red and the right ten
  // show the parent's background.
  EXPECT_TRUE(AreaIs(window, {10, 10, 20, 20}, kRed));
  EXPECT_TRUE(AreaIs(window, {20, 10, 30, 20}, kBackground));
}

TEST_F(ImageButtonTest, WithoutImagesTheButtonIsInvisibleButStillClicks) {
  // A null image draws nothing over the 40 by 20 area, yet BM_CLICK still reaches the parent as
  // one click.
  HWND b = skinned(10, 10, 40, 20, nullptr);
  EXPECT_TRUE(AreaIs(window, {10, 10, 50, 30}, kBackground));
  SendMessageA(b, BM_CLICK, 0, 0);
  Settle();
  EXPECT_EQ(TestWindow::clicks(), 1);
}

TEST_F(ImageButtonTest, PointerOverShowsTheHoverImageAndLeavingShowsTheNormalOneAgain) {
  HWND b = skinned(10, 10, 20, 10, FixtureImage("half.png"));
  // The nullopt in the first slot leaves the normal image as it is and sets only the second,
  // hover, image.
  control.SetImages(std::nullopt, FixtureImage("blue.png"));
  // Keep the real pointer over the button, so leave tracking does not end the hover at once.
  RECT r;
  GetWindowRect(b, &r);
  SetCursorPos(r.left + 5, r.top + 5);
  // Polls until GetCursorPos reports the requested spot before the move is posted.
  ASSERT_TRUE(testsupport::WaitUntil([&] {
    POINT at{};
    return GetCursorPos(&at) && at.x == r.left + 5 && at.y == r.top + 5;
  }));
  // The move is posted, not sent, so Settle lets the button's queue handle it before the state
  // property is read.
  PostMessageA(b, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  Settle();
  EXPECT_EQ(Property(b, png_property::kDrawState), static_cast<INT_PTR>(DrawingState::Hover));
  EXPECT_TRUE(AreaIs(window, {10, 10, 30, 20}, kBlue));

  // Leave is posted directly rather than by moving the cursor. The button returns to Normal and
  // redraws half.png.
  PostMessageA(b, WM_MOUSELEAVE, 0, 0);
  Settle();
  EXPECT_EQ(Property(b, png_property::kDrawState), static_cast<INT_PTR>(DrawingState::Normal));
  EXPECT_TRUE(AreaIs(window, {10, 10, 20, 20}, kRed));
  EXPECT_TRUE(AreaIs(window, {20, 10, 30, 20}, kBackground));
  // Moves the real cursor away so that later tests do not start with it over a button.
  SetCursorPos(0, 0);
}

TEST_F(ImageButtonTest, DisablingShowsTheDisabledImageAndEnablingTheNormalOne) {
  HWND b = skinned(10, 10, 20, 10, FixtureImage("yellow.png"));
  // The fourth slot is the disabled image; the three nullopts leave the other images alone.
  control.SetImages(std::nullopt, std::nullopt, std::nullopt, FixtureImage("green.png"));
  EnableWindow(b, FALSE);
  Settle();
  EXPECT_EQ(Property(b, png_property::kDrawState), static_cast<INT_PTR>(DrawingState::Disabled));
  EXPECT_TRUE(AreaIs(window, {10, 10, 30, 20}, kGreen));
  EnableWindow(b, TRUE);
  Settle();
  EXPECT_TRUE(AreaIs(window, {10, 10, 30, 20}, kYellow));
}

TEST_F(ImageButtonTest, WithOnlyTheNormalImageEveryStateShowsIt) {
  HWND b = window.button(10, 10, 20, 10);
  control.AttachImageButton(b);
  control.SetImages(FixtureImage("yellow.png"));
  window.repaint();
  // The hover slot is still zero, so the loop below shows that a state with no image of its own
  // falls back to the normal one.
  EXPECT_EQ(Property(b, png_property::kHoverImage), 0);
  for (DrawingState s :
       {DrawingState::Hover, DrawingState::Pressed, DrawingState::Disabled, DrawingState::Normal}) {
    // Each state is forced in turn, and the area must stay yellow in all four.
    SetDrawState(b, s, true);
    EXPECT_TRUE(AreaIs(window, {10, 10, 30, 20}, kYellow)) << static_cast<int>(s);
  }
  // A given 0 clears an image; one not given is left alone.
  control.SetImages(std::nullopt, FixtureImage("blue.png"));
  control.SetImages(nullptr);
  EXPECT_EQ(Property(b, png_property::kNormalImage), 0);
  EXPECT_NE(Property(b, png_property::kHoverImage), 0);
}

TEST_F(ImageButtonTest, PressingAndReleasingClicksOnceAndEndsInANonPressedState) {
  HWND b = skinned(10, 10, 20, 10, FixtureImage("yellow.png"));
  // The third slot is the pressed image.
  control.SetImages(std::nullopt, std::nullopt, FixtureImage("blue.png"));
  // Both messages are sent, so they are handled before returning. Client point (5, 5) lies inside
  // the 20 by 10 button.
  SendMessageA(b, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  Settle();
  EXPECT_EQ(Property(b, png_property::kDrawState), static_cast<INT_PTR>(DrawingState::Pressed));
  EXPECT_TRUE(AreaIs(window, {10, 10, 30, 20}, kBlue));
  SendMessageA(b, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  Settle();
  // After release, any state other than Pressed passes.
  EXPECT_NE(Property(b, png_property::kDrawState), static_cast<INT_PTR>(DrawingState::Pressed));
  EXPECT_TRUE(AreaIs(window, {10, 10, 30, 20}, kYellow));
  // The single click comes from the down and up pair, not from BM_CLICK.
  EXPECT_EQ(TestWindow::clicks(), 1);
}

TEST_F(ImageButtonTest, FitPlacementCentresAShrunkImage) {
  skinned(10, 10, 33, 33, FixtureImage("wide.png"));  // 40 x 20 blue
  control.SetBackType(static_cast<INT_PTR>(BackType::Fit));
  // The snapshot is what lies beneath, so the parent repaints first.
  window.repaint();
  // Drawn at (0, 8) with size 33 x 16.
  EXPECT_TRUE(AreaIs(window, {10, 10, 43, 17}, kBackground));
  // The blue check keeps a margin inside the drawn area (columns 10 to 42, rows 18 to 33), so
  // smoothed edges from scaling cannot fail it.
  EXPECT_TRUE(AreaIs(window, {12, 19, 41, 33}, kBlue));
  // The image ends before row 34 (18 + 16), so rows 35 to 42 must be background.
  EXPECT_TRUE(AreaIs(window, {10, 35, 43, 43}, kBackground));
}

TEST(ImagePlacement, DestinationRectangles) {
  const struct {
    BackType type;
    float iw, ih;
    int w, h;
    RECT expected;
  } cases[] = {
      {BackType::Fit, 40, 20, 33, 33, {0, 8, 33, 24}},      // shrunk to the width
      {BackType::Fit, 20, 40, 33, 33, {8, 0, 24, 33}},      // shrunk to the height
      {BackType::Fit, 10, 10, 33, 33, {11, 11, 21, 21}},    // never enlarged
      {BackType::Fit, 100, 80, 33, 20, {4, 0, 29, 20}},     // wider and taller: both steps
      {BackType::Natural, 40, 20, 33, 33, {0, 0, 40, 20}},  // own size, cut at the edges
      {BackType::Stretch, 10, 10, 33, 23, {0, 0, 33, 23}},
      {static_cast<BackType>(7), 5, 6, 33, 33, {0, 0, 5, 6}},  // unknown: natural
  };
  for (const auto& c : cases) {
    // The rectangle is left, top, right, bottom in button coordinates. For 100 by 80 in 33 by 20,
    // width 33 gives height 26.4, which is still over 20. The expected result is therefore 25 by
    // 20, centred at x (33 - 25) / 2 = 4.
    RECT r = ImageRect(static_cast<INT_PTR>(c.type), c.iw, c.ih, c.w, c.h);
    EXPECT_EQ(r.left, c.expected.left) << c.iw << "x" << c.ih;
    EXPECT_EQ(r.top, c.expected.top) << c.iw << "x" << c.ih;
    EXPECT_EQ(r.right, c.expected.right) << c.iw << "x" << c.ih;
    EXPECT_EQ(r.bottom, c.expected.bottom) << c.iw << "x" << c.ih;
  }
}

TEST_F(ImageButtonTest, TwoButtonsOnOneParentSubclassItOnceKeepingItsFormerProcedure) {
  // The parent's procedure is read before any attach, so the check after two attaches proves that
  // kWndProc still holds this one and not ParentProc.
  LONG_PTR original = GetWindowLongPtrA(window.hwnd, GWLP_WNDPROC);
  HWND a = skinned(10, 10, 20, 10, nullptr);
  HWND b = skinned(40, 10, 20, 10, nullptr);
  EXPECT_EQ(GetWindowLongPtrA(window.hwnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(ParentProc));
  EXPECT_EQ(Property(window.hwnd, png_property::kWndProc), original);
  // The parent must not clip its children. Each button must not clip its siblings, must be
  // transparent and owner-drawn, and must carry the kImageButton type.
  EXPECT_FALSE(GetWindowLongPtrA(window.hwnd, GWL_STYLE) & WS_CLIPCHILDREN);
  for (HWND h : {a, b}) {
    EXPECT_FALSE(GetWindowLongPtrA(h, GWL_STYLE) & WS_CLIPSIBLINGS);
    EXPECT_TRUE(GetWindowLongPtrA(h, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
    EXPECT_EQ(GetWindowLongPtrA(h, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    EXPECT_EQ(Property(h, png_property::kType), kImageButton);
  }
  // Messages still reach the parent's own procedure.
  SendMessageA(a, BM_CLICK, 0, 0);
  SendMessageA(b, BM_CLICK, 0, 0);
  Settle();
  // One click per button shows that messages still reach the parent's saved procedure.
  EXPECT_EQ(TestWindow::clicks(), 2);
}

TEST_F(ImageButtonTest, AttachingTwiceLeavesOneLayerAndKeepsTheImages) {
  HWND b = window.button(10, 10, 20, 10);
  // The button's own procedure is read first. The second attach, with no image, must neither wrap
  // ButtonProc around itself nor replace the saved procedure or the image.
  LONG_PTR original = GetWindowLongPtrA(b, GWLP_WNDPROC);
  GpImageHandle red = FixtureImage("half.png");
  control.AttachImageButton(b, red);
  control.AttachImageButton(b);
  EXPECT_EQ(GetWindowLongPtrA(b, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(ButtonProc));
  EXPECT_EQ(Property(b, png_property::kWndProc), original);
  EXPECT_EQ(Property(b, png_property::kNormalImage), reinterpret_cast<INT_PTR>(red));
  window.repaint();
  EXPECT_TRUE(AreaIs(window, {10, 10, 20, 20}, kRed));
  SendMessageA(b, BM_CLICK, 0, 0);
  Settle();
  EXPECT_EQ(TestWindow::clicks(), 1);  // one click, not one per layer
}

TEST_F(ImageButtonTest, AttachRefusesWhatIsNotAWindowAndKeepsItsHandle) {
  HWND b = window.button(10, 10, 20, 10);
  ASSERT_TRUE(control.Attach(b));
  HWND gone = window.button(40, 10, 20, 10);
  DestroyWindow(gone);
  // A destroyed window and null are both refused, and the control keeps b as its window.
  EXPECT_FALSE(control.Attach(gone));
  EXPECT_FALSE(control.Attach(nullptr));
  EXPECT_EQ(control.GetWindow(), b);
  // Attaching an image button to the destroyed window also leaves the held handle at b.
  control.AttachImageButton(gone, FixtureImage("half.png"));
  EXPECT_EQ(control.GetHandle(), b);
  EXPECT_EQ(Property(b, png_property::kType), 0);  // plain Attach does not make an image button
  EXPECT_TRUE(control.IsWindowValid());
}

TEST_F(ImageButtonTest, StyleChangesReportWhetherAnythingChanged) {
  HWND b = window.button(10, 10, 20, 10);
  // The first mask removes bits and the second adds them. The result is true only when the style
  // really changes, so repeating the same add gives false.
  EXPECT_TRUE(ChangeStyle(b, 0, WS_TABSTOP));
  EXPECT_FALSE(ChangeStyle(b, 0, WS_TABSTOP));
  EXPECT_TRUE(ChangeExStyle(b, 0, WS_EX_TRANSPARENT, SWP_FRAMECHANGED));
  EXPECT_FALSE(ChangeExStyle(b, 0, WS_EX_TRANSPARENT));
  EXPECT_TRUE(ChangeStyle(b, WS_TABSTOP, 0));
  EXPECT_FALSE(GetWindowLongPtrA(b, GWL_STYLE) & WS_TABSTOP);
}

TEST_F(ImageButtonTest, ParentGivesManagedControlsATransparentBackground) {
  HWND b = skinned(10, 10, 20, 10, nullptr);
  HWND plain = window.button(40, 10, 20, 10);
  HWND text = window.button(70, 10, 20, 10);
  // A plain button becomes a transparent-text control just by setting its type and text colour
  // properties.
  SetPropertyValue(text, png_property::kType, kTransparentText);
  SetPropertyValue(text, png_property::kTextColor, RGB(1, 2, 3));
  HDC dc = GetDC(window.hwnd);
  auto color = [&](HWND control) {
    // WM_CTLCOLORBTN goes to the parent with the DC and the control.
    return SendMessageA(window.hwnd, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc),
                        reinterpret_cast<LPARAM>(control));
  };
  // Managed controls get the NULL_BRUSH stock brush and TRANSPARENT background mode. The text
  // control also gets its kTextColor on the DC.
  EXPECT_EQ(color(b), reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH)));
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  EXPECT_EQ(color(text), reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH)));
  EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
  // Resetting to OPAQUE lets the next check show that the parent leaves an unmanaged button's DC
  // alone.
  SetBkMode(dc, OPAQUE);
  color(plain);  // not managed: the parent's own procedure answers
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  ReleaseDC(window.hwnd, dc);
}

}  // namespace

namespace {

// Two image buttons sharing a place, as play and pause do: swapping them must not leave the
// hidden one's image in the snapshot beneath the shown one.
TEST_F(ImageButtonTest, SwappingButtonsThatShareAPlaceShowsOnlyTheVisibleOne) {
  // Both buttons cover the same rectangle. The second is hidden before attaching, so it starts out
  // of sight.
  HWND shown = skinned(10, 10, 20, 10, FixtureImage("yellow.png"));
  HWND hidden = window.button(10, 10, 20, 10);
  ShowWindow(hidden, SW_HIDE);
  control.AttachImageButton(hidden, FixtureImage("half.png"));
  window.repaint();
  EXPECT_TRUE(AreaIs(window, {10, 10, 30, 20}, kYellow));
  // Each round shows the half.png button, then the yellow one again. The two swaps keep shown and
  // hidden naming the buttons to show and hide next, so both names end the round as they began.
  for (int round = 0; round < 2; ++round) {
    ShowWindow(hidden, SW_SHOW);
    ShowWindow(shown, SW_HIDE);
    Settle();
    EXPECT_TRUE(AreaIs(window, {10, 10, 20, 20}, kRed)) << round;
    // The right half must be background, not yellow, so no trace of the hidden button's image may
    // remain beneath.
    EXPECT_TRUE(AreaIs(window, {20, 10, 30, 20}, kBackground)) << round;
    std::swap(shown, hidden);
    ShowWindow(hidden, SW_SHOW);
    ShowWindow(shown, SW_HIDE);
    Settle();
    EXPECT_TRUE(AreaIs(window, {10, 10, 30, 20}, kYellow)) << round;
    std::swap(shown, hidden);
  }
}

// A new background color of the parent shows through the transparent part of the image.
TEST_F(ImageButtonTest, ANewParentBackgroundShowsThroughTheImage) {
  skinned(10, 10, 20, 10, FixtureImage("half.png"));
  HBRUSH blue = CreateSolidBrush(kBlue);
  HBRUSH old = reinterpret_cast<HBRUSH>(
      SetClassLongPtrA(window.hwnd, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(blue)));
  InvalidateRect(window.hwnd, nullptr, TRUE);
  // Invalidating with erase and updating at once makes the parent paint its new background before
  // the checks.
  UpdateWindow(window.hwnd);
  Settle();
  EXPECT_TRUE(AreaIs(window, {10, 10, 20, 20}, kRed));
  // The transparent right half must turn blue, so the button must draw over the parent's current
  // background rather than the earlier one.
  EXPECT_TRUE(AreaIs(window, {20, 10, 30, 20}, kBlue));
  SetClassLongPtrA(window.hwnd, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(old));
  DeleteObject(blue);
}

}  // namespace

namespace {

// Focus and the button's own pushed state move the drawing state as a user sees it.
TEST_F(ImageButtonTest, FocusAndPushedStateChangesFollowTheStateTable) {
  HWND b = skinned(10, 10, 20, 10, FixtureImage("yellow.png"));
  // The second button exists to take focus away from b.
  HWND other = skinned(40, 10, 20, 10, nullptr);
  auto state = [&] { return static_cast<DrawingState>(Property(b, png_property::kDrawState)); };
  SetFocus(other);
  // A pushed state while another control holds focus reads as Pressed, and clearing it gives
  // Normal.
  SendMessageA(b, BM_SETSTATE, 1, 0);
  EXPECT_EQ(state(), DrawingState::Pressed);
  SendMessageA(b, BM_SETSTATE, 0, 0);
  EXPECT_EQ(state(), DrawingState::Normal);  // no focus

  SendMessageA(b, BM_SETSTATE, 1, 0);
  SetFocus(b);
  EXPECT_EQ(Property(b, png_property::kIsFocus), 1);
  EXPECT_EQ(state(), DrawingState::Hover);  // focus ends a press
  SendMessageA(b, BM_SETSTATE, 0, 0);
  EXPECT_EQ(state(), DrawingState::Hover);  // focused
  // Losing focus resets kIsFocus to 0 and the state to Normal, and the final check confirms that
  // the normal image is drawn again.
  SetFocus(other);
  EXPECT_EQ(Property(b, png_property::kIsFocus), 0);
  EXPECT_EQ(state(), DrawingState::Normal);
  Settle();
  EXPECT_TRUE(AreaIs(window, {10, 10, 30, 20}, kYellow));
}

}  // namespace
