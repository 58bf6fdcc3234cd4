// Whether the player's window keeps answering while it adds 100 000 files: a second thread
// of this process (another process to the player) sends the main window WM_NULL with a
// time-out every 50 ms and records how long each answer took. Printed: the longest and the
// typical wait while the folder is scanned and the rows shown, beside the same measure of
// the idle player in the same run (the reference); how long until every row was shown; and
// the player's private memory before and after. Goals: longest wait at most 100 ms; memory
// at most +40 MiB for the 100 000 rows.
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/e2e_helpers.h"
#include "tests/support/test_paths.h"

namespace {

using namespace e2e;

double NowMs() {
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return t.QuadPart * 1000.0 / f.QuadPart;
}

double PrivateMiB(DWORD pid) {
  HANDLE h = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
  if (!h) return -1;
  PROCESS_MEMORY_COUNTERS m{};
  m.cb = sizeof m;
  double mib = GetProcessMemoryInfo(h, &m, sizeof m) ? m.PagefileUsage / 1048576.0 : -1;
  CloseHandle(h);
  return mib;
}

// Sends WM_NULL every 50 ms until told to stop; keeps every wait in ms.
class Prober {
 public:
  explicit Prober(HWND window) : window_(window), thread_([this] { run(); }) {}
  ~Prober() { stop(); }
  std::vector<double> stop() {
    done_ = true;
    if (thread_.joinable()) thread_.join();
    return waits_;
  }

 private:
  void run() {
    while (!done_) {
      double t0 = NowMs();
      DWORD_PTR result = 0;
      SendMessageTimeoutA(window_, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result);
      double took = NowMs() - t0;
      waits_.push_back(took);
      if (took < 50) Sleep(static_cast<DWORD>(50 - took));
    }
  }
  HWND window_;
  std::atomic<bool> done_{false};
  std::vector<double> waits_;
  std::thread thread_;
};

void Report(const char* what, std::vector<double> waits) {
  if (waits.empty()) {
    std::printf("  %s: no answer measured\n", what);
    return;
  }
  std::sort(waits.begin(), waits.end());
  std::printf("  %s: %zu probes, longest %.1f ms, 99th percentile %.1f ms, median %.1f ms\n", what,
              waits.size(), waits.back(), waits[waits.size() * 99 / 100], waits[waits.size() / 2]);
}

bool MakeBigFolder(const std::string& unixDir) {
  const char* source = std::getenv("LYRAFEN_SOURCE_DIR");
  std::string cmd = "Z:\\bin\\bash " + std::string(source ? source : ".") +
                    "/tests/reliability/make-big-folder.sh " + unixDir + " 100000";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return false;
  WaitForSingleObject(pi.hProcess, 600000);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return true;
}

}  // namespace

int main() {
  setvbuf(stdout, nullptr, _IONBF, 0);
  constexpr size_t kFiles = 100000;
  // The reliability tests' folder of 100 000 empty ".mp3" files, made from the host side.
  const char* build = std::getenv("LYRAFEN_BINARY_DIR");
  const std::string unixFolder = std::string(build ? build : ".") + "/big-folder";
  if (!MakeBigFolder(unixFolder)) std::printf("could not make the folder\n");
  const std::string folder = testsupport::HostPath(unixFolder);

  PlayerProcess p;
  if (!p.start()) {
    std::printf("the player did not start\n");
    return 1;
  }
  std::printf("answers to WM_NULL sent every 50 ms from another process:\n");
  {
    Prober idle(p.mainWindow());
    Sleep(3000);
    Report("idle player (the reference)", idle.stop());
  }
  const double before = PrivateMiB(p.pid());
  Prober busy(p.mainWindow());
  const double t0 = NowMs();
  testsupport::DropFiles(p.mainWindow(), {folder});
  HWND list = PlaylistList(p);
  size_t rows = 0;
  while (NowMs() - t0 < 600000) {
    DWORD_PTR n = 0;
    if (SendMessageTimeoutA(list, LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, 10000, &n)) rows = n;
    if (rows >= kFiles) break;
    Sleep(20);
  }
  const double shown = NowMs() - t0;
  Report("adding 100000 files (goal: longest <= 100 ms)", busy.stop());
  std::printf("  all %zu rows shown %.0f ms after the drop\n", rows, shown);
  const double after = PrivateMiB(p.pid());
  std::printf(
      "player's private memory: %.1f MiB before, %.1f MiB with %zu rows: +%.1f MiB (goal <= "
      "+40 MiB)\n",
      before, after, rows, after - before);
  Close(p);
  return 0;
}
