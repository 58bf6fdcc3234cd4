// Prints how long the playlist takes with many rows, in the real list control:
//   loading a 100 000-row file at start-up: windows made, list filled and shown in at most
//   0.5 s, with at most 30 MiB of private memory above the windows without rows;
//   saving 100 000 rows (goal under 0.3 s); clearing them (goal under 0.1 s);
//   scanning a tree of 20 000 files in 500 folders with GBK names (goal 50 000 files/s
//   warm), against `find` listing the same tree in the same run.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <string>

#include "bench/support/best_of.h"
#include "forms/playlist_window_form.h"
#include "playlist/folder_scan.h"
#include "playlist/playlist_storage.h"
#include "state/paths.h"
#include "state/playlist_rows.h"
#include "state/settings.h"
#include "state/settings_values.h"
#include "tests/support/player_windows.h"
#include "tests/support/test_paths.h"
#include "text/utf8.h"
#include "toolkit/message_loop.h"

namespace {

// This process's own processor time (user and kernel), for a figure a busy machine
// disturbs less than the wall clock.
double CpuSeconds() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  auto secs = [](FILETIME f) {
    return (static_cast<double>(f.dwHighDateTime) * 4294967296.0 + f.dwLowDateTime) / 1e7;
  };
  return secs(kernel) + secs(user);
}

double PrivateMiB() {
  PROCESS_MEMORY_COUNTERS m{};
  m.cb = sizeof m;
  return GetProcessMemoryInfo(GetCurrentProcess(), &m, sizeof m) ? m.PagefileUsage / 1048576.0 : -1;
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
  HANDLE f =
      CreateFileW(text::Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD n = 0;
  bool ok = WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
  CloseHandle(f);
  return ok && n == bytes.size();
}

// Deletes a tree made by MakeTree (files, then folders bottom-up).
void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAW e;
  HANDLE h = FindFirstFileW(text::Wide(folder + "\\*").c_str(), &e);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::string n = text::Utf8(e.cFileName);
      if (n == "." || n == "..") continue;
      std::string p = folder + "\\" + n;
      if (e.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(p);
      else
        DeleteFileW(text::Wide(p).c_str());
    } while (FindNextFileW(h, &e));
    FindClose(h);
  }
  RemoveDirectoryW(text::Wide(folder).c_str());
}

// 25 folders of 19 subfolders each plus the 25 themselves: 500 folders, 40 files in each
// (36 songs, 4 other files), GBK names throughout.
int MakeTree(const std::string& root) {
  CreateDirectoryW(text::Wide(root).c_str(), nullptr);
  int songs = 0;
  auto fill = [&songs](const std::string& folder) {
    for (int i = 0; i < 40; ++i) {
      char name[64];
      if (i % 10 == 9)
        snprintf(name, sizeof name, "\\封面%02d.jpg", i);
      else
        snprintf(name, sizeof name, "\\歌曲%02d 演唱会.mp3", i), ++songs;
      WriteBytes(folder + name, "");
    }
  };
  for (int a = 0; a < 25; ++a) {
    std::string top = root + "\\歌手" + std::to_string(a);
    CreateDirectoryW(text::Wide(top).c_str(), nullptr);
    fill(top);
    for (int b = 0; b < 19; ++b) {
      std::string sub = top + "\\专辑" + std::to_string(b);
      CreateDirectoryW(text::Wide(sub).c_str(), nullptr);
      fill(sub);
    }
  }
  return songs;
}

// Runs /usr/bin/find over the tree (a Unix program, started through Wine) and returns the
// seconds it took, or -1 when it could not be started.
double TimeFind(const std::string& unixRoot) {
  std::string cmd = "Z:\\usr\\bin\\find " + unixRoot + " -type f";
  SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
  HANDLE out = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &sa, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = out;
  si.hStdError = out;
  PROCESS_INFORMATION pi{};
  double start = benchsupport::NowSeconds();
  if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
    CloseHandle(out);
    return -1;
  }
  WaitForSingleObject(pi.hProcess, 60000);
  double took = benchsupport::NowSeconds() - start;
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  CloseHandle(out);
  return took;
}

}  // namespace

int main() {
  const int kRows = 100000;
  std::string dir = "Z:\\tmp\\lyrafen-bench-" + std::to_string(GetCurrentProcessId());
  CreateDirectoryW(text::Wide(dir).c_str(), nullptr);
  ProgramDir = dir;
  PlaylistFile = dir + "\\播放列表.pl";
  SettingsPath = dir + "\\" + state::kSettingsFileName;
  // The scan alone is measured here: its empty files have no tags to read anyway.
  state::SetTitlesFromTags(false);
  std::string text;
  for (int i = 0; i < kRows; ++i) {
    std::string name = "第" + std::to_string(i) + "首 月亮代表我的心.mp3";
    text += name + "|D:\\音乐\\华语经典\\" + name + "\r\n";
  }
  // As the player writes a list the system's code page holds: GBK bytes on this 936 system.
  WriteBytes(PlaylistFile, testsupport::Gbk(text));

  double t0 = benchsupport::NowSeconds();
  testsupport::BuildPlayerWindows();
  PlaylistWindow.show();
  tk::ProcessPendingMessages();
  double t1 = benchsupport::NowSeconds(), c1 = CpuSeconds();
  double idleMiB = PrivateMiB();
  LoadPlaylist();
  UpdateWindow(PlaylistWindow.handle());
  tk::ProcessPendingMessages();
  double t2 = benchsupport::NowSeconds(), c2 = CpuSeconds();
  double loadedMiB = PrivateMiB();
  printf(
      "start to shown windows with the list filled, %d rows (%.1f MB file): %.3f s (goal <= "
      "0.5 s)\n  windows made and shown %.3f s, LoadPlaylist and drawing %.3f s (cpu %.3f s)\n",
      EntryCount(), text.size() / 1e6, t2 - t0, t1 - t0, t2 - t1, c2 - c1);
  printf(
      "private memory: windows without rows %.1f MiB, with %d rows %.1f MiB: +%.1f MiB (goal <= "
      "+30 MiB)\n",
      idleMiB, EntryCount(), loadedMiB, loadedMiB - idleMiB);

  double t3 = benchsupport::NowSeconds(), c3 = CpuSeconds();
  SavePlaylist();
  double t4 = benchsupport::NowSeconds(), c4 = CpuSeconds();
  printf("SavePlaylist, %d rows: %.3f s (cpu %.3f s) (goal < 0.3 s)\n", EntryCount(), t4 - t3,
         c4 - c3);

  double d0 = benchsupport::NowSeconds();
  PlaylistRows().deleteAllRows();
  tk::ProcessPendingMessages();
  printf("clearing %d rows: %.3f s (goal <= 0.1 s)\n", kRows, benchsupport::NowSeconds() - d0);
  std::string root = dir + "\\曲库";
  double m0 = benchsupport::NowSeconds();
  int songs = MakeTree(root);
  printf("tree of 20000 files in 500 folders made in %.2f s\n", benchsupport::NowSeconds() - m0);
  for (int round = 1; round <= 2; ++round) {
    PlaylistRows().deleteAllRows();
    double s0 = benchsupport::NowSeconds(), k0 = CpuSeconds();
    ScanFolder(root);
    // The scan runs on its own thread; it has ended when its rows are in the list.
    while (playlist::Scanning()) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
      tk::ProcessPendingMessages();
    }
    double s1 = benchsupport::NowSeconds(), k1 = CpuSeconds();
    printf(
        "ScanFolder round %d (%s): %d songs of 20000 files in %.3f s (cpu %.3f s), %.0f "
        "files/s (goal >= 50000 warm)\n",
        round, round == 1 ? "cold" : "warm", EntryCount(), s1 - s0, k1 - k0, 20000 / (s1 - s0));
  }
  printf("songs in the tree: %d\n", songs);
  double f = TimeFind("/tmp/lyrafen-bench-" + std::to_string(GetCurrentProcessId()));
  if (f >= 0)
    printf("find over the same tree (the reference): %.3f s, %.0f files/s\n", f, 20001 / f);
  else
    printf("find could not be started\n");
  PlaylistRows().deleteAllRows();
  RemoveTree(dir);
  return 0;
}
