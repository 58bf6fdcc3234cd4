// The playlist window and its list as the user meets them.
#include <windows.h>

#include <commctrl.h>

#include <cstring>

#include "forms/main_window_form.h"
#include "forms/playlist_window_form.h"
#include "playlist/adding_tracks.h"
#include "settings_window/color_painting.h"
#include "state/now_playing.h"
#include "tests/playlist/playlist_fixture.h"
#include "tests/support/player_driver.h"
#include "text/utf8.h"
#include "toolkit/font.h"
#include "toolkit/message_loop.h"

namespace playlisttest {
namespace {

TEST_F(PlaylistTest, WindowAndListHaveTheirFixedShape) {
  HWND window = PlaylistWindow.handle();
  RECT r;
  GetWindowRect(window, &r);
  EXPECT_EQ(r.right - r.left, 300);
  EXPECT_EQ(r.bottom - r.top, 165);
  LONG style = GetWindowLongA(window, GWL_STYLE), ex = GetWindowLongA(window, GWL_EXSTYLE);
  EXPECT_EQ(style & (WS_CAPTION | WS_BORDER | WS_THICKFRAME), 0);
  EXPECT_NE(ex & WS_EX_TOOLWINDOW, 0);  // no taskbar button
  EXPECT_EQ(PlaylistWindow.caption(), "播放列表");

  HWND list = PlaylistRows().handle();
  EXPECT_EQ(GetParent(list), window);
  RECT lr = testsupport::RectInParent(list);
  EXPECT_EQ(lr.left, 0);
  EXPECT_EQ(lr.top, 0);
  EXPECT_EQ(lr.right - lr.left, 317);
  EXPECT_EQ(lr.bottom - lr.top, 164);
  LONG ls = GetWindowLongA(list, GWL_STYLE);
  EXPECT_EQ(ls & LVS_TYPEMASK, LVS_REPORT);
  for (LONG bit : {LVS_SHOWSELALWAYS, LVS_NOCOLUMNHEADER}) EXPECT_NE(ls & bit, 0);
  // Several rows may be selected (Shift, Ctrl) to be removed or dragged together.
  EXPECT_EQ(
      ls & (WS_BORDER | LVS_EDITLABELS | LVS_SORTASCENDING | LVS_SORTDESCENDING | LVS_SINGLESEL),
      0);
  EXPECT_EQ(GetWindowLongA(list, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  LRESULT lex = SendMessageA(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
  EXPECT_NE(lex & LVS_EX_FULLROWSELECT, 0);
  EXPECT_EQ(lex & (LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_TRACKSELECT), 0);
  const char* titles[] = {"ID", "歌曲名", "路径"};
  const int widths[] = {28, 270, 0};
  for (int i = 0; i < 3; ++i) {
    wchar_t title[32] = {};
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.pszText = title;
    col.cchTextMax = 32;
    ASSERT_TRUE(SendMessageW(list, LVM_GETCOLUMNW, i, reinterpret_cast<LPARAM>(&col)));
    EXPECT_EQ(text::Utf8(title), titles[i]);
    EXPECT_EQ(col.cx, widths[i]);
  }
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0)), tk::UiFont());
}

TEST_F(PlaylistTest, ColorsReachTheList) {
  BackgroundColor = RGB(10, 20, 30);
  FontColor = RGB(200, 100, 50);
  ApplyBackgroundColor();
  ApplyFontColor();
  HWND list = PlaylistRows().handle();
  EXPECT_EQ(static_cast<COLORREF>(SendMessageA(list, LVM_GETBKCOLOR, 0, 0)), RGB(10, 20, 30));
  EXPECT_EQ(static_cast<COLORREF>(SendMessageA(list, LVM_GETTEXTBKCOLOR, 0, 0)), RGB(10, 20, 30));
  EXPECT_EQ(static_cast<COLORREF>(SendMessageA(list, LVM_GETTEXTCOLOR, 0, 0)), RGB(200, 100, 50));
  EXPECT_EQ(PlaylistWindow.background(), RGB(10, 20, 30));
}

POINT RowCentre(int row) {
  RECT r{};
  r.left = LVIR_BOUNDS;
  SendMessageA(PlaylistRows().handle(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
  return {40, (r.top + r.bottom) / 2};
}

TEST_F(PlaylistTest, DoubleClickOrEnterPlaysTheRow) {
  AppendNumberedRows(5);
  HWND list = PlaylistRows().handle();
  POINT p = RowCentre(2);
  SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  SendMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  tk::ProcessPendingMessages();
  EXPECT_EQ(SelectedRow(), 2);
  EXPECT_EQ(NowPlaying.row + 1, 3);
  EXPECT_EQ(CounterLabel(), "5/3");

  SetSelectedRow(4);
  SendMessageA(list, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(NowPlaying.row + 1, 5);
  EXPECT_EQ(CounterLabel(), "5/5");
}

// A cell as the control itself answers it, with a buffer of `size` UTF-16 units.
std::string ControlCell(int row, int column, int size = 1024) {
  std::wstring buf(static_cast<size_t>(size), L'\0');
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = buf.data();
  item.cchTextMax = size;
  SendMessageW(PlaylistRows().handle(), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  buf.resize(wcslen(buf.c_str()));
  return text::Utf8(buf);
}

int ControlRow(UINT flags) {
  return static_cast<int>(SendMessageA(PlaylistRows().handle(), LVM_GETNEXTITEM,
                                       static_cast<WPARAM>(-1), MAKELPARAM(flags, 0)));
}

TEST_F(PlaylistTest, TheListControlAnswersForTheRowsAndKeepsTheSelectionOnItsRow) {
  HWND list = PlaylistRows().handle();
  AppendNumberedRows(3);
  PlaylistRows().appendRow("月亮.mp3", "C:\\音乐\\月亮.mp3");
  EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 4);
  EXPECT_EQ(ControlCell(2, 0), "3");
  EXPECT_EQ(ControlCell(2, 1), "3.mp3");
  EXPECT_EQ(ControlCell(3, 2), "C:\\音乐\\月亮.mp3");
  // A buffer too small for the name holds what fits of it (two units and the zero).
  EXPECT_EQ(ControlCell(3, 1, 3), "月亮");

  // A row put on top moves the selection, the focus and the row last started down with
  // their row; Ids follow.
  SetSelectedRow(1);
  NowPlaying.row = 1;
  InsertTrackAtTop("C:\\new.mp3");
  EXPECT_EQ(SelectedRow(), 2);
  EXPECT_EQ(NowPlaying.row, 2);
  EXPECT_EQ(ControlRow(LVNI_FOCUSED), 2);
  EXPECT_EQ(ControlCell(0, 1), "new.mp3");
  EXPECT_EQ(ControlCell(4, 0), "5");

  // A row removed above the selection moves it up.
  PlaylistRows().deleteRow(0);
  EXPECT_EQ(ControlRow(LVNI_SELECTED), 1);
  EXPECT_EQ(ControlCell(0, 1), "1.mp3");

  // Typing in the list goes to the next row whose song name starts with the letters.
  SetFocus(list);
  SendMessageA(list, WM_CHAR, '3', 1);
  EXPECT_EQ(SelectedRow(), 2);

  PlaylistRows().deleteAllRows();
  EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 0);
  EXPECT_EQ(ControlRow(LVNI_SELECTED), -1);
}

void CloseMenu(HWND) { EndMenu(); }
// The menu runs its own loop inside the click's handling, and the watch closes it from
// there; so once the click's messages are handled the menu has come and gone.
void RightClickBelowTheRows() {
  HWND list = PlaylistRows().handle();
  PostMessageA(list, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(60, 150));
  PostMessageA(list, WM_RBUTTONUP, 0, MAKELPARAM(60, 150));
  testsupport::RunPendingMessages();
}

TEST_F(PlaylistTest, RightClickOnEmptySpaceOpensTheFileMenu) {
  AppendNumberedRows(2);
  EXPECT_TRUE(WhileWindowAppears("#32768", nullptr, CloseMenu, RightClickBelowTheRows));
  EXPECT_EQ(EntryCount(), 2);
  HMENU menu = PlaylistWindow.文件.handle();
  ASSERT_EQ(GetMenuItemCount(menu), 7);
  const char* items[] = {"添加歌曲", "添加目录", "", "删除选中", "清空列表", "", "保存为M3U8"};
  for (int i = 0; i < 7; ++i) {
    wchar_t text[32] = {};
    GetMenuStringW(menu, i, text, 32, MF_BYPOSITION);
    EXPECT_EQ(text::Utf8(text), items[i]);
  }
  EXPECT_NE(GetMenuState(menu, 2, MF_BYPOSITION) & MF_SEPARATOR, 0u);
  EXPECT_NE(GetMenuState(menu, 5, MF_BYPOSITION) & MF_SEPARATOR, 0u);
}

int ZOrder(HWND hwnd) {
  int i = 0;
  for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT), ++i)
    if (h == hwnd) return i;
  return -1;
}

TEST_F(PlaylistTest, FocusOnTheListRaisesTheMainWindowWithoutActivatingIt) {
  SetWindowPos(PlaylistWindow.handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetActiveWindow(MainWindow.handle());
  SetForegroundWindow(PlaylistWindow.handle());
  SetActiveWindow(PlaylistWindow.handle());
  // Activation is the subject here; the window system settles it in its own time.
  EXPECT_TRUE(testsupport::WaitUntil([] {
    return GetActiveWindow() == PlaylistWindow.handle() &&
           ZOrder(MainWindow.handle()) < ZOrder(PlaylistWindow.handle());
  })) << "active "
      << GetActiveWindow() << ", z-order main " << ZOrder(MainWindow.handle()) << ", list "
      << ZOrder(PlaylistWindow.handle());
}

}  // namespace
}  // namespace playlisttest
