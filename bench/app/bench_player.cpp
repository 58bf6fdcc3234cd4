// The whole player as a user meets it: start-up time with an empty and a 100 000-row
// playlist, and private memory idle and playing. CPU while playing is measured from the
// host side by bench_player_cpu, since Wine does not report another process's times.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <string>

#include "tests/e2e/e2e_helpers.h"
#include "tests/support/wav_fixture.h"

namespace {

using namespace e2e;

double PrivateMb(DWORD pid) {
  HANDLE h = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
  if (!h) return -1;
  PROCESS_MEMORY_COUNTERS m{};
  m.cb = sizeof m;
  double mb = GetProcessMemoryInfo(h, &m, sizeof m) ? m.PagefileUsage / 1048576.0 : -1;
  CloseHandle(h);
  return mb;
}

double StartMs(PlayerProcess& p) {
  LARGE_INTEGER f, a, b;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&a);
  if (!p.start()) return -1;
  QueryPerformanceCounter(&b);
  return (b.QuadPart - a.QuadPart) * 1000.0 / f.QuadPart;
}

}  // namespace

int main() {
  std::printf("player start-up to a shown main window (best of 3):\n");
  for (int rows : {0, 100000}) {
    std::string list;
    for (int i = 0; i < rows; ++i)
      list +=
          "song" + std::to_string(i) + ".mp3|D:\\音乐\\歌手\\song" + std::to_string(i) + ".mp3\r\n";
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
      PlayerProcess p;
      if (rows) testsupport::WriteFileBytes(p.file("播放列表.pl"), list);
      double ms = StartMs(p);
      if (rows) WaitForRowCount(p, static_cast<size_t>(rows));
      if (ms >= 0 && ms < best) best = ms;
      Close(p);
    }
    std::printf("  %6d rows: %7.0f ms (goal with 100 000 rows: under 1000 ms)\n", rows, best);
  }

  testsupport::TempDir music;
  std::string song = music.file("tone.wav");
  testsupport::WriteToneWav(song, 30.0, 1000.0);
  PlayerProcess p;
  if (!p.start()) return 1;
  Sleep(2000);
  double idleMb = PrivateMb(p.pid());
  testsupport::DropFiles(p.mainWindow(), {song});
  WaitForRowCount(p, 1);
  HWND list = PlaylistList(p);
  testsupport::SelectListRow(list, 0);
  PostMessageA(list, WM_KEYDOWN, VK_RETURN, 0);
  Sleep(5000);
  double playMb = PrivateMb(p.pid());
  std::printf("private memory: idle %.1f MB, playing %.1f MB\n", idleMb, playMb);
  Close(p);
  return 0;
}
