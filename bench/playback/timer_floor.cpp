// The least a window with the player's two timers (30 ms and 1 s) can cost: the same
// message loop and timer ticks with nothing done in them. The player's CPU benchmark runs
// it beside the player to show how much of the player's figure is Wine's own per-tick
// cost. Ends by itself after the number of seconds given (default 40).
#include <windows.h>

#include <cstdlib>

namespace {

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_TIMER && wp == 3) PostQuitMessage(0);
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 40;
  WNDCLASSA wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "TimerFloor";
  RegisterClassA(&wc);
  HWND w = CreateWindowExA(0, "TimerFloor", "timer floor", WS_POPUP | WS_VISIBLE, 50, 400, 300, 165,
                           nullptr, nullptr, wc.hInstance, nullptr);
  SetTimer(w, 1, 1000, nullptr);
  SetTimer(w, 2, 30, nullptr);
  SetTimer(w, 3, static_cast<UINT>(seconds * 1000), nullptr);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  DestroyWindow(w);
  return 0;
}
