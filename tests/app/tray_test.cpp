// The notification-area icon on the player's real windows built in this process: its
// menu's commands as the shell delivers them (WM_COMMAND to the main window), the icon's
// clicks (its registered callback message), the minimise button's choice, and the icon
// put back when the taskbar is made anew, and the thumbnail buttons given to the taskbar.
#include <windows.h>
#include <gtest/gtest.h>
#include <shobjidl.h>

#include <string>
#include <utility>
#include <vector>

#include "app/tray.h"
#include "forms/main_window_form.h"
#include "forms/playlist_window_form.h"
#include "playback/mode_buttons.h"
#include "playback/play_control.h"
#include "state/now_playing.h"
#include "state/settings_store.h"
#include "state/settings_values.h"
#include "tests/playback/playback_fixture.h"
#include "text/utf8.h"

namespace {

using playbacktest::Fixture;
using testsupport::WaitUntil;

class Tray : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testsupport::BuildPlayerWindows();
    // Whether the shell took it depends on the desktop; the player works either way.
    ShowTrayIcon();
  }
  void SetUp() override {
    playbacktest::ResetPlayer();
    NowPlaying.mode = state::PlayMode::LoopAll;  // next and previous go down and up the list
    ShowStoredPlayMode();
    RestoreMainWindow();
  }
  void TearDown() override {
    playbacktest::ResetPlayer();
    RestoreMainWindow();
  }
  static HWND Main() { return MainWindow.handle(); }
  static bool Shown() { return IsWindowVisible(Main()) && !IsIconic(Main()); }
  // WORD 0: the menu's item; THBN_CLICKED: the taskbar thumbnail's button.
  static void Command(int id, WORD from = 0) {
    SendMessageA(Main(), WM_COMMAND, MAKEWPARAM(id, from), 0);
  }
  static void IconEvent(UINT event) {
    SendMessageA(Main(), tray::CallbackMessage(), 1, MAKELPARAM(event, 0));
  }
  testsupport::ProgramFolder folder_;  // a fresh settings file for each test
};

TEST_F(Tray, TheMenusCommandsPlayPauseAndStepThroughTheList) {
  // Three files of their own: the player finds the playing row by its path.
  std::vector<std::pair<std::string, std::string>> rows;
  for (const char* name : {"一", "二", "三"}) {
    const std::string path = folder_.file(std::string(name) + ".wav");
    ASSERT_TRUE(
        CopyFileW(text::Wide(Fixture("tone_10s.wav")).c_str(), text::Wide(path).c_str(), FALSE));
    rows.push_back({name, path});
  }
  playbacktest::FillPlaylist(rows);
  Play(0);
  ASSERT_TRUE(WaitUntil([] { return LiveStreamState() == state::StreamState::Playing; }));
  constexpr WORD kMenu = 0, kThumbnail = 0x1800;  // THBN_CLICKED
  const struct {
    int command;
    WORD from;
    int row;
    state::StreamState state;
  } steps[] = {
      {tray::kNext, kMenu, 1, state::StreamState::Playing},
      {tray::kNext, kThumbnail, 2, state::StreamState::Playing},
      {tray::kPrevious, kMenu, 1, state::StreamState::Playing},
      {tray::kPlayPause, kMenu, 1, state::StreamState::Paused},
      {tray::kPlayPause, kThumbnail, 1, state::StreamState::Playing},
      {tray::kPrevious, kThumbnail, 0, state::StreamState::Playing},
      // An accelerator's code (1) is no menu's: nothing happens.
      {tray::kNext, 1, 0, state::StreamState::Playing},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(testing::Message() << s.command << " from " << s.from);
    Command(s.command, s.from);
    // The row is the command's at once: a wait could see a track end move it on.
    EXPECT_EQ(NowPlaying.row, s.row);
    EXPECT_TRUE(WaitUntil([&] { return LiveStreamState() == s.state; }));
  }
}

TEST_F(Tray, ShowAndAClickOnTheIconBringThePlayerBack) {
  const struct {
    const char* name;
    void (*away)();
    void (*back)();
  } cases[] = {
      {"hidden, menu", [] { MainWindow.hide(); }, [] { Command(tray::kShow); }},
      {"minimised, menu", [] { ShowWindow(Main(), SW_MINIMIZE); }, [] { Command(tray::kShow); }},
      {"hidden, click", [] { MainWindow.hide(); }, [] { IconEvent(WM_LBUTTONUP); }},
      {"minimised, double click", [] { ShowWindow(Main(), SW_MINIMIZE); },
       [] { IconEvent(WM_LBUTTONDBLCLK); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.away();
    ASSERT_FALSE(Shown());
    c.back();
    EXPECT_TRUE(WaitUntil(Shown));
  }
  // Other mouse events over the icon leave the window as it is.
  ShowWindow(Main(), SW_MINIMIZE);
  IconEvent(WM_MOUSEMOVE);
  testsupport::RunPendingMessages();
  EXPECT_TRUE(IsIconic(Main()));
}

TEST_F(Tray, TheMinimiseButtonHidesIntoTheNotificationAreaOnlyWhenChosenAndPossible) {
  const struct {
    const char* stored;  // null: nothing stored
    bool intoTray;
  } cases[] = {{nullptr, false}, {"否", false}, {"是", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    if (c.stored) state::WriteSetting(state::kKeyMinimiseToTray, c.stored);
    ShowWindow(PlaylistWindow.handle(), SW_SHOWNOACTIVATE);
    SendMessageA(MainWindow.minimizeButton.handle(), BM_CLICK, 0, 0);
    // Without an icon to come back by the player stays on the taskbar.
    if (c.intoTray && TrayIconShown()) {
      EXPECT_FALSE(IsWindowVisible(Main()));
      EXPECT_FALSE(PlaylistWindow.visible());
      Command(tray::kShow);
      EXPECT_TRUE(Shown());
      EXPECT_TRUE(PlaylistWindow.visible());  // it went with the player and comes back
    } else {
      EXPECT_TRUE(WaitUntil([] { return IsIconic(Main()) != FALSE; }));
      RestoreMainWindow();
    }
    EXPECT_TRUE(WaitUntil(Shown));
  }
  PlaylistWindow.hide();
}

TEST_F(Tray, TheIconComesBackWhenTheTaskbarIsMadeAnew) {
  const bool shellHasTray = ShowTrayIcon();
  RemoveTrayIcon();
  EXPECT_FALSE(TrayIconShown());
  SendMessageA(Main(), tray::TaskbarCreatedMessage(), 0, 0);
  EXPECT_EQ(TrayIconShown(), shellHasTray);
  // Messages of the single-instance hand-off still reach their listener's road: a stray
  // registered message is no icon event and changes nothing.
  SendMessageA(Main(), RegisterWindowMessageA("Lyrafen.Test.Stray"), 0, 0);
  EXPECT_EQ(TrayIconShown(), shellHasTray);
}

// The taskbar as this test plays it: a taskbar list registered in this process in place of
// the shell's, which keeps the thumbnail buttons it is given per window, refuses to add
// them twice (as the shell does) and can be told to refuse everything.
class FakeTaskbar final : public ITaskbarList3, public IClassFactory {
 public:
  struct Button {
    UINT id;
    std::wstring tip;
    bool hasIcon;
    DWORD flags;
  };
  bool refuses = false;
  int adds = 0, updates = 0;
  HWND window = nullptr;
  std::vector<Button> buttons;

  FakeTaskbar() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    registered_ =
        SUCCEEDED(CoRegisterClassObject(CLSID_TaskbarList, static_cast<IClassFactory*>(this),
                                        CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie_));
  }
  ~FakeTaskbar() {
    if (registered_) CoRevokeClassObject(cookie_);
  }
  bool registered() const { return registered_; }

  // IUnknown: the object lives as long as the test's; counting is not needed.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IClassFactory)) {
      *out = static_cast<IClassFactory*>(this);
    } else if (iid == __uuidof(ITaskbarList) || iid == __uuidof(ITaskbarList2) ||
               iid == __uuidof(ITaskbarList3)) {
      *out = static_cast<ITaskbarList3*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  // IClassFactory
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (outer) return CLASS_E_NOAGGREGATION;
    return QueryInterface(iid, out);
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
  // ITaskbarList3, what the thumbnail buttons use.
  HRESULT STDMETHODCALLTYPE HrInit() override { return refuses ? E_FAIL : S_OK; }
  HRESULT STDMETHODCALLTYPE ThumbBarAddButtons(HWND hwnd, UINT count,
                                               LPTHUMBBUTTON records) override {
    ++adds;
    if (refuses || (window == hwnd && !buttons.empty())) return E_INVALIDARG;
    window = hwnd;
    keep(count, records);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ThumbBarUpdateButtons(HWND hwnd, UINT count,
                                                  LPTHUMBBUTTON records) override {
    ++updates;
    if (refuses || hwnd != window || buttons.empty()) return E_INVALIDARG;
    keep(count, records);
    return S_OK;
  }
  // The rest is not used.
  HRESULT STDMETHODCALLTYPE AddTab(HWND) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DeleteTab(HWND) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ActivateTab(HWND) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetActiveAlt(HWND) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE MarkFullscreenWindow(HWND, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetProgressValue(HWND, ULONGLONG, ULONGLONG) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetProgressState(HWND, TBPFLAG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RegisterTab(HWND, HWND) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UnregisterTab(HWND) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetTabOrder(HWND, HWND) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetTabActive(HWND, HWND, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ThumbBarSetImageList(HWND, HIMAGELIST) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetOverlayIcon(HWND, HICON, LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetThumbnailTooltip(HWND, LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetThumbnailClip(HWND, RECT*) override { return E_NOTIMPL; }

 private:
  void keep(UINT count, const THUMBBUTTON* records) {
    buttons.clear();
    for (UINT i = 0; i < count; ++i)
      buttons.push_back(
          {records[i].iId, records[i].szTip, records[i].hIcon != nullptr, records[i].dwFlags});
  }
  bool registered_ = false;
  DWORD cookie_ = 0;
};

TEST_F(Tray, TheThumbnailButtonsAreGivenToTheTaskbarWhenItAnnouncesTheButton) {
  FakeTaskbar taskbar;
  ASSERT_TRUE(taskbar.registered());
  SendMessageA(Main(), tray::TaskbarButtonCreatedMessage(), 0, 0);
  EXPECT_EQ(taskbar.window, Main());
  ASSERT_EQ(taskbar.buttons.size(), 3u);
  const struct {
    UINT id;
    const char* tip;
  } expected[] = {
      {tray::kPrevious, "上一曲"}, {tray::kPlayPause, "播放/暂停"}, {tray::kNext, "下一曲"}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(expected[i].tip);
    EXPECT_EQ(taskbar.buttons[i].id, expected[i].id);
    EXPECT_EQ(text::Utf8(taskbar.buttons[i].tip), expected[i].tip);
    EXPECT_TRUE(taskbar.buttons[i].hasIcon);
    EXPECT_EQ(taskbar.buttons[i].flags, static_cast<DWORD>(THBF_ENABLED));
  }
  EXPECT_TRUE(ThumbnailButtonsShown());

  // Explorer restarted: its second announcement finds the buttons there and updates them.
  SendMessageA(Main(), tray::TaskbarButtonCreatedMessage(), 0, 0);
  EXPECT_EQ(taskbar.updates, 1);
  EXPECT_EQ(taskbar.buttons.size(), 3u);
  EXPECT_TRUE(ThumbnailButtonsShown());

  // A taskbar that takes none: nothing fails, the player says none are shown and carries on.
  taskbar.refuses = true;
  SendMessageA(Main(), tray::TaskbarButtonCreatedMessage(), 0, 0);
  EXPECT_FALSE(ThumbnailButtonsShown());
  EXPECT_TRUE(IsWindow(Main()));
}

}  // namespace
