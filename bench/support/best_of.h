// Timing for benchmarks: the best of a few runs, the figure least disturbed by other work on
// a shared machine. Each measured call returns false when the work failed; the figure is
// then -1.
//
//   const double ours = benchsupport::BestWallSeconds([&] { return DecodeAll(path); });
//   const double ref = benchsupport::BestCpuSeconds(benchsupport::CpuOf::kChildren,
//                                                   [&] { return Run("flac -d ..."); });
#pragma once
#include <algorithm>
#include <chrono>

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace benchsupport {

constexpr int kRuns = 5;

// Seconds on a steady clock, for timing a span of one run.
inline double NowSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

template <typename F>
double BestWallSeconds(F f) {
  using Clock = std::chrono::steady_clock;
  double best = 1e9;
  for (int i = 0; i < kRuns; ++i) {
    const auto t0 = Clock::now();
    if (!f()) return -1;
    best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
  }
  return best;
}

#ifndef _WIN32
// CPU time rather than wall time: the machine is shared, and waiting is not decoding. The
// work runs either here or in child processes (a reference tool), whose time the system
// counts once they have ended.
enum class CpuOf { kThisProcess, kChildren };

// CPU seconds (user + system) used so far by this process or by its finished children.
inline double CpuSeconds(CpuOf who) {
  rusage u{};
  getrusage(who == CpuOf::kChildren ? RUSAGE_CHILDREN : RUSAGE_SELF, &u);
  auto s = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
  return s(u.ru_utime) + s(u.ru_stime);
}

template <typename F>
double BestCpuSeconds(CpuOf who, F f) {
  double best = 1e9;
  for (int i = 0; i < kRuns; ++i) {
    const double t0 = CpuSeconds(who);
    if (!f()) return -1;
    best = std::min(best, CpuSeconds(who) - t0);
  }
  return best;
}
#endif

}  // namespace benchsupport
