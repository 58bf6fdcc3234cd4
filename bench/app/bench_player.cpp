// The whole player as a user meets it: start-up time with an empty and a 100 000-row
// playlist, and private memory idle and playing, each beside its floor measured in the same
// run: a bare window with the player's two timers (timer_floor.exe), started and measured
// the same way. Goals: start-up at most the floor + 50 ms; with 100 000 rows at most 0.5 s;
// idle memory at most the floor + 5 MiB, with 100 000 rows at most idle + 30 MiB. CPU
// while playing is measured from the host side by bench_player_cpu, since Wine does not
// report another process's times.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <string>

#include "bench/support/process_memory.h"
#include "tests/e2e/e2e_helpers.h"
#include "tests/support/wav_fixture.h"

namespace {

using namespace e2e;

double MsSince(const LARGE_INTEGER& a) {
  LARGE_INTEGER f, b;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&b);
  return (b.QuadPart - a.QuadPart) * 1000.0 / f.QuadPart;
}

// The bare two-timer window beside this benchmark: start to its shown window in ms, and
// its private memory after `settleMs` (or -1 when not asked).
double StartFloor(double* privateMb, DWORD settleMs) {
  char exe[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  std::string path = exe;
  path = path.substr(0, path.find_last_of('\\'));
  path = path.substr(0, path.find_last_of('\\')) + "\\playback\\timer_floor.exe";
  std::string cmd = "\"" + path + "\" 20";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  LARGE_INTEGER a;
  QueryPerformanceCounter(&a);
  if (!CreateProcessA(path.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi))
    return -1;
  bool shown = testsupport::WaitUntil(
      [&] {
        for (HWND h : testsupport::TopLevelWindowsOf(pi.dwProcessId))
          if (IsWindowVisible(h)) return true;
        return false;
      },
      60000);
  double ms = shown ? MsSince(a) : -1;
  if (privateMb) {
    Sleep(settleMs);
    *privateMb = benchsupport::PrivateMiB(pi.dwProcessId);
  }
  TerminateProcess(pi.hProcess, 0);
  WaitForSingleObject(pi.hProcess, 5000);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return ms;
}

}  // namespace

int main() {
  std::printf("player start-up to a shown main window (best of 5, of 3 with rows):\n");
  double floorBest = 1e9, floorMb = -1, emptyBest = 0, rowsMb = -1;
  for (int rows : {0, 100000}) {
    std::string list;
    for (int i = 0; i < rows; ++i)
      list +=
          "song" + std::to_string(i) + ".mp3|D:\\音乐\\歌手\\song" + std::to_string(i) + ".mp3\r\n";
    double best = 1e9;
    for (int round = 0; round < (rows ? 3 : 5); ++round) {
      // The floor is started just before each empty start, so both meet the same machine.
      if (rows == 0) {
        double ms = StartFloor(round == 0 ? &floorMb : nullptr, 2000);
        if (ms >= 0 && ms < floorBest) floorBest = ms;
      }
      PlayerProcess p;
      // GBK bytes, as the player writes a list the code page of this 936 system holds.
      if (rows) testsupport::WriteFileBytes(p.file("播放列表.pl"), testsupport::Gbk(list));
      LARGE_INTEGER a;
      QueryPerformanceCounter(&a);
      double ms = p.start() ? MsSince(a) : -1;
      // With rows, the start counts until the list holds them all.
      if (rows && ms >= 0) ms = WaitForRowCount(p, static_cast<size_t>(rows)) ? MsSince(a) : -1;
      if (ms >= 0 && ms < best) best = ms;
      if (rows && round == 0) {
        Sleep(2000);
        rowsMb = benchsupport::PrivateMiB(p.pid());
      }
      Close(p);
    }
    if (rows == 0) {
      emptyBest = best;
      std::printf("  floor, bare window with two timers: %.0f ms, private memory %.1f MB\n",
                  floorBest, floorMb);
      std::printf("  %6d rows: %7.0f ms, floor + %.0f ms (goal: floor + 50 ms at most)\n", rows,
                  best, best - floorBest);
    } else {
      std::printf(
          "  %6d rows: %7.0f ms to the shown window with the list filled, %.0f ms more than "
          "empty (goal: 500 ms at most)\n",
          rows, best, best - emptyBest);
    }
  }

  testsupport::TempDir music;
  std::string song = music.file("tone.wav");
  testsupport::WriteToneWav(song, 30.0, 1000.0);
  PlayerProcess p;
  if (!p.start()) return 1;
  Sleep(2000);
  double idleMb = benchsupport::PrivateMiB(p.pid());
  testsupport::DropFiles(p.mainWindow(), {song});
  WaitForRowCount(p, 1);
  HWND list = PlaylistList(p);
  testsupport::SelectListRow(list, 0);
  PostMessageA(list, WM_KEYDOWN, VK_RETURN, 0);
  Sleep(5000);
  double playMb = benchsupport::PrivateMiB(p.pid());
  std::printf(
      "private memory: idle %.1f MB, floor + %.1f MB (goal: floor + 5 MB at most); playing %.1f "
      "MB\n",
      idleMb, idleMb - floorMb, playMb);
  std::printf(
      "private memory with 100000 rows, idle: %.1f MB, idle + %.1f MB (goal: + 30 MB at most)\n",
      rowsMb, rowsMb - idleMb);
  Close(p);
  return 0;
}
