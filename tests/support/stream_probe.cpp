/*
 * Drives the probe add-on inside a running player from the test process. InstallStreamProbe copies
 * the probe DLL into the player's Plugins folder under the CD add-on's name, so the player loads
 * it. StreamProbe loads the same DLL locally and finds the player's copy with ModuleOf. It then
 * starts a thread there on one export, which fills a block allocated in the player that the test
 * copies back.
 */
#include "tests/support/stream_probe.h"

#include <tlhelp32.h>

#include "tests/support/audio_paths.h"
#include "text/utf8.h"

namespace testsupport {

namespace {
// How long run waits, in milliseconds, for the probe's thread before the call fails.
constexpr DWORD kProbeWait = 30000;
}

bool InstallStreamProbe(const PlayerProcess& p) {
  // FALSE lets the copy replace a file already there.
  return CopyFileW(text::Wide(audiotest::TestDir() + "\\lyrafen_volume_probe.dll").c_str(),
                   text::Wide(p.file(std::string("Plugins\\") + kProbeAddonName)).c_str(),
                   FALSE) != 0;
}

LoadedModule ModuleOf(DWORD pid, const char* name) {
  LoadedModule found;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid);
  if (snapshot == INVALID_HANDLE_VALUE) return found;
  MODULEENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Module32First(snapshot, &entry); more; more = Module32Next(snapshot, &entry)) {
    // The first module whose name matches, in any letter case, is taken.
    if (lstrcmpiA(entry.szModule, name) == 0) {
      found.path = entry.szExePath;
      found.base = entry.modBaseAddr;
      break;
    }
  }
  CloseHandle(snapshot);
  return found;
}

StreamProbe::StreamProbe(DWORD pid) : pid_(pid) {
  local_ = LoadLibraryA((audiotest::TestDir() + "\\lyrafen_volume_probe.dll").c_str());
  process_ = OpenProcess(PROCESS_CREATE_THREAD | PROCESS_QUERY_INFORMATION | PROCESS_VM_OPERATION |
                             PROCESS_VM_READ | PROCESS_VM_WRITE,
                         FALSE, pid);
}

StreamProbe::~StreamProbe() {
  if (process_) CloseHandle(process_);
  if (local_) FreeLibrary(local_);
}

bool StreamProbe::read(StreamVolumeProbe* out) const {
  return run("ReadStreamVolume", out, sizeof *out);
}

bool StreamProbe::watchEnds(StreamEndsProbe* out) const {
  return run("WatchStreamEnds", out, sizeof *out);
}

bool StreamProbe::readEnds(StreamEndsProbe* out) const {
  return run("ReadStreamEnds", out, sizeof *out);
}

bool StreamProbe::run(const char* entryName, void* out, size_t size) const {
  // The player's copy is looked up again on every call, so a probe loaded after construction is
  // still found.
  LoadedModule remote = ModuleOf(pid_, kProbeAddonName);
  auto* entry = reinterpret_cast<BYTE*>(GetProcAddress(local_, entryName));
  if (!remote.base || !entry || !process_) return false;
  // Both processes load the same file, so an export sits at the same offset from each base. An
  // export at local base + 0x1230 runs at remote base + 0x1230.
  auto* start = reinterpret_cast<LPTHREAD_START_ROUTINE>(remote.base +
                                                         (entry - reinterpret_cast<BYTE*>(local_)));
  void* block = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (!block) return false;
  bool ok = false;
  if (HANDLE thread = CreateRemoteThread(process_, nullptr, 0, start, block, 0, nullptr)) {
    DWORD done = 0;
    // Only exit code 1 counts as filled. A timeout, any other code or a failed read gives false,
    // and the block is freed either way.
    ok = WaitForSingleObject(thread, kProbeWait) == WAIT_OBJECT_0 &&
         GetExitCodeThread(thread, &done) && done == 1 &&
         ReadProcessMemory(process_, block, out, size, nullptr);
    CloseHandle(thread);
  }
  VirtualFreeEx(process_, block, 0, MEM_RELEASE);
  return ok;
}

}  // namespace testsupport
