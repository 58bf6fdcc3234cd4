/*
 * Gives the window tests the player's own state and input paths: a reset to stopped, list filling,
 * user-like clicks and presses sent as window messages, and reads of the stream straight from the
 * audio library's exports. Each input helper runs pending messages before returning, so the
 * handlers have finished when a test checks the result.
 */
#include "tests/playback/playback_fixture.h"

#include <commctrl.h>

#include "audio/audio_engine.h"
#include "forms/main_window_form.h"
#include "playback/play_control.h"
#include "spectrum/draw_spectrum.h"
#include "state/now_playing.h"
#include "state/paths.h"
#include "state/playlist_rows.h"
#include "state/settings_values.h"
#include "tests/support/player_driver.h"

namespace playbacktest {

// Fixtures sit under the test binary's folder, so tests run from any working directory.
std::string Fixture(const std::string& name) {
  return testsupport::BinaryDir() + "\\fixtures\\playback\\" + name;
}

void ResetPlayer() {
  ShowStopped();
  PlaylistRows().deleteAllRows();
  // Row -1 with no row key means no row was started, as navigation expects after removal.
  NowPlaying.row = -1;
  NowPlaying.rowKey = kNoRowKey;
  NowPlaying.path.clear();
  MainWindow.trackNumberLabel.setText("0/0");
  // What the ticks keep between frames and tracks starts afresh for each test.
  NowPlaying.bytesPerPixel = 0;
  NowPlaying.positionBytes = 0;
  ResetSpectrumBars();
  testsupport::RunPendingMessages();
}

void FillPlaylist(const std::vector<std::pair<std::string, std::string>>& rows) {
  for (const auto& r : rows) PlaylistRows().appendRow(r.first, r.second);
}

namespace {

// An export of the bass.dll the process loaded; null when none is loaded.
template <class Function>
Function LibraryExport(const char* name) {
  // GetModuleHandleW only finds an already loaded module and never loads one.
  HMODULE bass = GetModuleHandleW(L"bass.dll");
  return bass ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(bass, name)))
              : nullptr;
}

}  // namespace

float LibraryVolume(uint32_t stream) {
  constexpr DWORD kVolume = 2;
  auto get = LibraryExport<BOOL(WINAPI*)(DWORD, DWORD, float*)>("BASS_ChannelGetAttribute");
  float volume = -1;
  // -1 when the export is missing or the call fails.
  return get && get(stream, kVolume, &volume) ? volume : -1.0f;
}

int64_t LibraryPosition(uint32_t stream) {
  auto get = LibraryExport<uint64_t(WINAPI*)(DWORD, DWORD)>("BASS_ChannelGetPosition");
  return get ? static_cast<int64_t>(get(stream, 0 /* bytes */)) : -1;
}

bool Click(HWND button) {
  // A hidden button is not clicked and returns false, so tests can assert a button's visibility
  // through Click.
  if (!IsWindowVisible(button)) return false;
  SendMessageA(button, BM_CLICK, 0, 0);
  testsupport::RunPendingMessages();
  return true;
}

void PressBar(HWND bar, int x) {
  // Posted in order through the queue, so the press and release reach the bar as a real mouse's
  // would.
  PostMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 1));
  PostMessageA(bar, WM_LBUTTONUP, 0, MAKELPARAM(x, 1));
  testsupport::RunPendingMessages();
}

void DoubleClickRow(int row) {
  HWND list = PlaylistRows().handle();
  // LVM_GETITEMRECT takes the rectangle kind in left.
  RECT r{LVIR_BOUNDS, 0, 0, 0};
  SendMessageA(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
  LPARAM at = MAKELPARAM(40, (r.top + r.bottom) / 2);
  PostMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(list, WM_LBUTTONUP, 0, at);
  // Down, up, double-click, up is the order Windows sends for a real double-click.
  PostMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  PostMessageA(list, WM_LBUTTONUP, 0, at);
  testsupport::RunPendingMessages();
}

std::string SettingsFile() { return SettingsPath; }

std::string ReadSettingFile(const char* key) { return testsupport::ReadIni(SettingsPath, key); }

}  // namespace playbacktest
