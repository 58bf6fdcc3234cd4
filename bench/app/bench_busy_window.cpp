// Whether the player's window keeps answering while it adds 100 000 files: a second thread
// of this process (another process to the player) sends the main window WM_NULL with a
// time-out every 50 ms and records how long each answer took. Printed: the longest and the
// typical wait while the folder is scanned and the rows shown, beside the same measure of
// the idle player in the same run (the reference); how long until every row was shown,
// with titles from tags on (as a user has it) and off, beside the time the file system
// takes only to list the same folder in this process (the floor of any scan: a start from
// the playlist file lists nothing); and the player's private memory before and after.
// Goals: longest wait at most 100 ms; memory at most +40 MiB for the 100 000 rows.
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/best_of.h"
#include "bench/support/host_folders.h"
#include "bench/support/process_memory.h"
#include "tests/e2e/e2e_helpers.h"
#include "tests/support/test_paths.h"

namespace {

double NowMs() { return benchsupport::NowSeconds() * 1000; }

using namespace e2e;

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

// Lists the folder as the scan does (FindFirstFileEx, basic information, large fetches)
// and returns the milliseconds it took.
double ListingMs(const std::string& folder) {
  const double t0 = NowMs();
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileExA((folder + "\\*.*").c_str(), FindExInfoBasic, &entry,
                                 FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) return -1;
  size_t entries = 0;
  do ++entries;
  while (FindNextFileA(find, &entry));
  FindClose(find);
  return NowMs() - t0;
}

// Drops the folder on a fresh player and waits until every row is shown. Returns the
// milliseconds from the drop, or -1.
double DropAndShow(const std::string& folder, bool titlesFromTags, bool probeIdle) {
  constexpr size_t kFiles = 100000;
  PlayerProcess p;
  if (!titlesFromTags)
    testsupport::WriteFileBytes(p.file("配置文件.ini"),
                                testsupport::Gbk("[配置设置]\r\n从标签读取歌曲名=否\r\n"));
  if (!p.start()) {
    std::printf("the player did not start\n");
    return -1;
  }
  const char* titles = titlesFromTags ? "on" : "off";
  if (probeIdle) {
    // The idle player is probed for three seconds: a span to measure, not a wait for a state.
    Prober idle(p.mainWindow());
    Sleep(3000);
    Report("idle player (the reference)", idle.stop());
  }
  const double before = benchsupport::PrivateMiB(p.pid());
  Prober busy(p.mainWindow());
  const double t0 = NowMs();
  testsupport::DropFiles(p.mainWindow(), {folder});
  HWND list = PlaylistList(p);
  size_t rows = 0;
  testsupport::WaitUntil(
      [&] {
        DWORD_PTR n = 0;
        if (SendMessageTimeoutA(list, LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, 10000, &n)) rows = n;
        return rows >= kFiles;
      },
      600000);
  const double shown = NowMs() - t0;
  std::printf("titles from tags %s:\n", titles);
  Report("adding 100000 files (goal: longest <= 100 ms)", busy.stop());
  std::printf("  all %zu rows shown %.0f ms after the drop\n", rows, shown);
  const double after = benchsupport::PrivateMiB(p.pid());
  std::printf(
      "  player's private memory: %.1f MiB before, %.1f MiB with %zu rows: +%.1f MiB (goal <= "
      "+40 MiB)\n",
      before, after, rows, after - before);
  Close(p);
  return rows >= kFiles ? shown : -1;
}

}  // namespace

int main() {
  setvbuf(stdout, nullptr, _IONBF, 0);
  // The reliability tests' folder of 100 000 empty ".mp3" files, made from the host side.
  const std::string folder = benchsupport::BigFolder();
  if (folder.empty()) {
    std::printf("could not make the folder\n");
    return 1;
  }

  std::printf("answers to WM_NULL sent every 50 ms from another process:\n");
  const double withTitles = DropAndShow(folder, true, true);
  const double withoutTitles = DropAndShow(folder, false, false);
  double listing = -1;
  for (int run = 0; run < 3; ++run) {
    const double ms = ListingMs(folder);
    if (ms >= 0 && (listing < 0 || ms < listing)) listing = ms;
  }
  std::printf(
      "listing the same folder alone in this process, as the scan lists it: %.0f ms (best of "
      "3)\n",
      listing);
  if (listing >= 0 && withTitles >= 0 && withoutTitles >= 0)
    std::printf(
        "  the player's own share of the drop (shown minus listing): %.0f ms with titles, %.0f "
        "ms without\n",
        withTitles - listing, withoutTitles - listing);
  return 0;
}
