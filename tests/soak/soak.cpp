// An hour (LYRAFEN_SOAK_SECONDS) of use of the real player: a 1 000-row playlist in
// Shuffle, with next, previous, seeks and pauses every few seconds. Prints the player's
// handle, GDI object and memory counts at the start and the end, and fails on growth.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "tests/e2e/e2e_helpers.h"
#include "tests/support/wav_fixture.h"

namespace {

using namespace e2e;

struct Counts {
  DWORD handles = 0, gdi = 0, user = 0;
  SIZE_T privateBytes = 0;
};

Counts Measure(DWORD pid) {
  Counts c;
  HANDLE h = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
  if (!h) {
    std::printf("cannot open the player process (%lu)\n", GetLastError());
    return c;
  }
  GetProcessHandleCount(h, &c.handles);
  c.gdi = GetGuiResources(h, GR_GDIOBJECTS);
  c.user = GetGuiResources(h, GR_USEROBJECTS);
  // The basic record: Wine fills it, and its page-file usage is the private commit.
  PROCESS_MEMORY_COUNTERS m{};
  m.cb = sizeof m;
  if (GetProcessMemoryInfo(h, &m, sizeof m)) c.privateBytes = m.PagefileUsage;
  CloseHandle(h);
  return c;
}

void Print(const char* when, const Counts& c) {
  // Wine does not report another process's handle and GUI object counts (they read 0);
  // Windows does.
  if (c.handles == 0 && c.gdi == 0 && c.user == 0)
    std::printf("%-6s handles n/a  gdi n/a  user n/a  private %8.1f MB\n", when,
                c.privateBytes / 1048576.0);
  else
    std::printf("%-6s handles %5lu  gdi %5lu  user %5lu  private %8.1f MB\n", when, c.handles,
                c.gdi, c.user, c.privateBytes / 1048576.0);
  std::fflush(stdout);
}

}  // namespace

int main() {
  const char* env = std::getenv("LYRAFEN_SOAK_SECONDS");
  const DWORD seconds = env ? static_cast<DWORD>(std::atoi(env)) : 3600;
  testsupport::TempDir music;
  PlayerProcess p;
  std::string list;
  std::mt19937 rng(20261212);
  for (int i = 0; i < 1000; ++i) {
    // A handful of distinct files, so making the fixture stays quick; rows point at them.
    std::string name = "t" + std::to_string(i % 20) + ".wav";
    std::string path = music.file(name);
    if (i < 20 && !testsupport::WriteToneWav(path, 2.0 + i % 5, 220.0 * (1 + i % 7))) return 2;
    list += name + "|" + path + "\r\n";
  }
  testsupport::WriteFileBytes(p.file("播放列表.pl"), list);
  testsupport::WriteFileBytes(p.file("配置文件.ini"),
                              testsupport::Gbk("[配置设置]\r\n播放模式=随机循环\r\n"));
  if (!p.start()) return 2;
  Click(MainButton(p, main_window::kPlayButton));
  Sleep(3000);
  Counts start = Measure(p.pid());
  Print("start", start);

  DWORD begin = GetTickCount();
  std::uniform_int_distribution<int> action(0, 9), x(5, 260), pause(500, 4000);
  int steps = 0;
  while (GetTickCount() - begin < seconds * 1000 && p.running()) {
    switch (action(rng)) {
      case 0:
      case 1:
      case 2:
        Click(MainButton(p, main_window::kNextButton));
        break;
      case 3:
        Click(MainButton(p, main_window::kPreviousButton));
        break;
      case 4:
      case 5:
      case 6:
        testsupport::ClickAt(BarAt(p, main_window::kSeekTrack), x(rng), 1);
        break;
      case 7:
        Click(MainButton(p, main_window::kPauseButton));
        Sleep(300);
        Click(MainButton(p, main_window::kPlayButton));
        break;
      default:
        break;  // let it play on
    }
    ++steps;
    Sleep(static_cast<DWORD>(pause(rng)));
    if (steps % 100 == 0) Print("now", Measure(p.pid()));
  }
  bool alive = p.running();
  Counts end = Measure(p.pid());
  Print("end", end);
  long code = alive ? Close(p) : -1;
  std::printf("%d actions over %lu s; player %s, exit code %ld\n", steps,
              (GetTickCount() - begin) / 1000, alive ? "alive" : "GONE", code);
  // A little slack for caches that fill once; steady growth is a leak.
  bool grew = end.handles > start.handles + 50 || end.gdi > start.gdi + 50 ||
              end.user > start.user + 50 || end.privateBytes > start.privateBytes + (32u << 20);
  if (!alive || code != 0 || grew) {
    std::printf("SOAK FAILED\n");
    return 1;
  }
  std::printf("soak passed: no growth\n");
  return 0;
}
