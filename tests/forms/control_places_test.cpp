// Every control the tests find by place and caption (tests/support/player_controls.h) is
// where the forms put it and is told apart from its neighbours by what the table says.
#include <windows.h>
// After windows.h, which it builds on.
#include <gtest/gtest.h>
#include <oleacc.h>

#include <algorithm>
#include <string>
#include <vector>

#include "forms/main_window_form.h"
#include "forms/settings_window_form.h"
#include "tests/support/player_controls.h"
#include "tests/support/player_driver.h"
#include "tests/support/player_windows.h"
#include "text/utf8.h"

namespace {

using testsupport::ControlPlace;

// Pairs one row of the placement table with the form control it describes. The name only labels
// failures through SCOPED_TRACE. Both members are references, so each entry must not outlive the
// table constants and form members it was built from.
struct Entry {
  const char* name;
  const ControlPlace& place;
  const tk::Control& control;
};

// The controls of `window` the place matches, as PlayerProcess::control compares them.
std::vector<HWND> Matching(HWND window, const ControlPlace& place) {
  // Walks only the direct children of `window`, first child then each next sibling, comparing
  // rectangles relative to the parent. A place with no text or a zero width leaves that field
  // uncompared, so such a place matches on position alone.
  std::vector<HWND> found;
  for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r = testsupport::RectInParent(c);
    if (r.left == place.x && r.top == place.y &&
        (!place.text || testsupport::WindowText(c) == place.text) &&
        (!place.width || r.right - r.left == place.width))
      found.push_back(c);
  }
  // Empty when nothing sits at the place. It holds more than one handle when several children
  // share the same position and caption.
  return found;
}

// Checks each entry two ways. The control's own left, top, text and width must equal the table,
// and a search of the window by that place must turn up this very handle. That catches a table
// that is right about one control while a different child answers the same lookup. A null handle
// ends only this helper through ASSERT, skipping the remaining entries.
void ExpectPlacesMatch(HWND window, const std::vector<Entry>& entries) {
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.name);
    ASSERT_NE(e.control.handle(), nullptr);
    EXPECT_EQ(e.control.left(), e.place.x);
    EXPECT_EQ(e.control.top(), e.place.y);
    if (e.place.text) {
      EXPECT_EQ(e.control.text(), e.place.text);
    }
    if (e.place.width) {
      EXPECT_EQ(e.control.width(), e.place.width);
    }
    // Finding the handle among the matches does not show it is the only match; the tests below
    // check that separately.
    std::vector<HWND> found = Matching(window, e.place);
    EXPECT_NE(std::find(found.begin(), found.end(), e.control.handle()), found.end());
  }
}

// The three loop-mode buttons share one place, as do the two shuffle buttons, so the uniqueness
// checks leave those places out.
TEST(ControlPlaces, TheMainWindowsControlsAreWhereTheTestsLookForThem) {
  testsupport::BuildPlayerWindows();
  namespace m = testsupport::main_window;
  const MainWindowForm& w = MainWindow;
  ExpectPlacesMatch(w.handle(), {
                                    {"title", m::kTitleLabel, w.titleLabel},
                                    {"track number", m::kTrackNumberLabel, w.trackNumberLabel},
                                    {"elapsed time", m::kElapsedTimeLabel, w.elapsedTimeLabel},
                                    {"play mode", m::kPlayModeLabel, w.playModeLabel},
                                    {"play state", m::kPlayStateLabel, w.playStateLabel},
                                    {"seek track", m::kSeekTrack, w.位置钮底图},
                                    {"volume track", m::kVolumeTrack, w.音量钮底图},
                                    {"previous", m::kPreviousButton, w.previousButton},
                                    {"play", m::kPlayButton, w.playButton},
                                    {"pause", m::kPauseButton, w.pauseButton},
                                    {"next", m::kNextButton, w.nextButton},
                                    {"show playlist", m::kShowPlaylistButton, w.showPlaylistButton},
                                    {"hide playlist", m::kHidePlaylistButton, w.hidePlaylistButton},
                                    {"loop all", m::kLoopModeButton, w.循环钮1},
                                    {"loop all, off", m::kLoopModeButton, w.循环钮2},
                                    {"repeat one", m::kLoopModeButton, w.单曲钮},
                                    {"shuffle on", m::kShuffleButton, w.随机钮1},
                                    {"shuffle off", m::kShuffleButton, w.随机钮2},
                                    {"mute", m::kMuteButton, w.muteButton},
                                    {"unmute", m::kUnmuteButton, w.unmuteButton},
                                    {"minimise", m::kMinimizeButton, w.minimizeButton},
                                    {"close", m::kCloseButton, w.closeButton},
                                });
  // A label's place is its own: the tests read its text there, whatever it says.
  for (const ControlPlace* label : {&m::kTitleLabel, &m::kTrackNumberLabel, &m::kElapsedTimeLabel,
                                    &m::kPlayModeLabel, &m::kPlayStateLabel})
    EXPECT_EQ(Matching(w.handle(), *label).size(), 1u) << label->x << "," << label->y;
  // Buttons sharing a place differ by caption: play or pause, show or hide, mute or unmute.
  for (const ControlPlace* button :
       {&m::kPlayButton, &m::kPauseButton, &m::kShowPlaylistButton, &m::kHidePlaylistButton,
        &m::kMuteButton, &m::kUnmuteButton, &m::kCloseButton, &m::kMinimizeButton})
    EXPECT_EQ(Matching(w.handle(), *button).size(), 1u) << button->text;
}

TEST(ControlPlaces, TheSettingsWindowsControlsAreWhereTheTestsLookForThem) {
  testsupport::BuildPlayerWindows();
  namespace s = testsupport::settings_window;
  // load() runs before the controls are read, and destroy() at the end pairs with it. A failing
  // ASSERT inside ExpectPlacesMatch returns only from that helper, so destroy() still runs.
  SettingsWindow.load();
  const SettingsWindowForm& w = SettingsWindow;
  ExpectPlacesMatch(w.handle(),
                    {
                        {"background picker", s::kBackgroundPicker, w.backgroundPicker},
                        {"font picker", s::kFontPicker, w.fontPicker},
                        {"spectrum picker", s::kSpectrumPicker, w.spectrumPicker},
                        {"background swatch", s::kBackgroundSwatch, w.backgroundSwatch},
                        {"font swatch", s::kFontSwatch, w.fontSwatch},
                        {"spectrum swatch", s::kSpectrumSwatch, w.spectrumSwatch},
                        {"restore defaults", s::kRestoreDefaultsButton, w.restoreDefaultsButton},
                    });
  SettingsWindow.destroy();
}

// A screen reader, asking in this process as it would from its own, hears each image
// button of the main window by its caption (the mode buttons by their tips) and as a push
// button.
TEST(ControlPlaces, AScreenReaderHearsTheMainWindowsButtonsByName) {
  // The windows have to exist before their handles can be handed to the accessibility API.
  testsupport::BuildPlayerWindows();
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  const MainWindowForm& w = MainWindow;
  struct Case {
    const tk::ImageButton& button;
    const char* name;
  };
  const Case cases[] = {
      {w.previousButton, "上一曲"},
      {w.playButton, "播放"},
      {w.pauseButton, "暂停"},
      {w.nextButton, "下一曲"},
      {w.showPlaylistButton, "显示"},
      {w.hidePlaylistButton, "隐藏"},
      {w.muteButton, "音量开"},
      {w.unmuteButton, "音量关"},
      {w.minimizeButton, "最小化"},
      {w.closeButton, "关闭"},
      // No caption of their own: named by the tip of the mode they stand for.
      {w.循环钮1, "全部循环"},
      {w.循环钮2, "全部循环"},
      {w.单曲钮, "单曲循环"},
      {w.随机钮1, "随机循环"},
      {w.随机钮2, "随机循环"},
  };
  // CHILDID_SELF asks about the button's own object rather than any child element it might expose.
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IAccessible* object = nullptr;
    // OBJID_CLIENT requests the client-area object the control exposes, which is what a screen
    // reader queries. Failure ends the test here.
    ASSERT_TRUE(
        SUCCEEDED(AccessibleObjectFromWindow(c.button.handle(), OBJID_CLIENT, __uuidof(IAccessible),
                                             reinterpret_cast<void**>(&object))));
    BSTR name = nullptr;
    EXPECT_EQ(object->get_accName(self, &name), S_OK);
    // A null BSTR is compared as an empty string, so a missing name fails the check instead of
    // constructing a wstring from null. The expected caption is UTF-8 and is widened before the
    // comparison.
    EXPECT_EQ(std::wstring(name ? name : L""), text::Wide(c.name));
    // get_accName leaves the caller owning the returned string; SysFreeString accepts null.
    SysFreeString(name);
    VARIANT role{};
    EXPECT_EQ(object->get_accRole(self, &role), S_OK);
    // The role is read from lVal only after its type is shown to be VT_I4.
    EXPECT_EQ(role.vt, VT_I4);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_PUSHBUTTON);
    // Release pairs with the reference that AccessibleObjectFromWindow returned.
    object->Release();
  }
  // Balances the CoInitializeEx at the start of the test.
  CoUninitialize();
}

}  // namespace
