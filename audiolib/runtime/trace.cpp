#include "audiolib/runtime/trace.h"

#include <windows.h>

#include <atomic>
#include <mutex>

namespace audiolib {

namespace {

std::mutex traceMutex;
BassTraceProc traceProc = nullptr;  // guarded by traceMutex
void* traceUser = nullptr;
std::atomic<bool> tracing{false};

}  // namespace

void SetTraceProc(BassTraceProc proc, void* user) {
  std::lock_guard<std::mutex> lock(traceMutex);
  traceProc = proc;
  traceUser = user;
  tracing.store(proc != nullptr);
}

bool Tracing() { return tracing.load(); }

void Trace(const std::string& line) {
  // Told under the lock, so a proc taken back is never called after SetTraceProc returns.
  std::lock_guard<std::mutex> lock(traceMutex);
  if (traceProc != nullptr) traceProc(line.c_str(), traceUser);
}

std::string TraceText(const wchar_t* text) {
  if (text == nullptr) return "(none)";
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return std::string();
  std::string utf8(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), n, nullptr, nullptr);
  utf8.resize(static_cast<size_t>(n - 1));
  return utf8;
}

}  // namespace audiolib
