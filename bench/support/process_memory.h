// The private memory of a process as Windows counts it (its pagefile-backed commit), in MiB.
#pragma once
#include <windows.h>

#include <psapi.h>

namespace benchsupport {

// -1 when it cannot be read.
inline double PrivateMiB(HANDLE process) {
  PROCESS_MEMORY_COUNTERS m{};
  m.cb = sizeof m;
  return GetProcessMemoryInfo(process, &m, sizeof m) ? m.PagefileUsage / 1048576.0 : -1;
}

inline double PrivateMiB(DWORD pid) {
  HANDLE h = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
  if (!h) return -1;
  const double mib = PrivateMiB(h);
  CloseHandle(h);
  return mib;
}

}  // namespace benchsupport
