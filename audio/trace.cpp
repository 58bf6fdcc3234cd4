/*
 * Tracing is switched on only by StartTrace, which reads the environment once and then routes the
 * library's own lines into Trace as well. Trace stamps each line with the local time and appends
 * it to the file under one mutex, so lines from the library's threads and the program's threads
 * never interleave. When the file would pass the cap, it is first renamed to the ".old" copy.
 */
#include "audio/trace.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <mutex>

#include "audio/bass_binding.h"
#include "state/paths.h"
#include "text/utf8.h"

namespace audio {

namespace {

std::atomic<bool> tracing{false};
std::mutex fileMutex;

// The library's lines, on its threads.
void CALLBACK FromLibrary(const char* line, void* /*user*/) {
  if (line != nullptr) Trace(line);
}

bool Wanted() {
  wchar_t value[8] = {};
  const DWORD n = GetEnvironmentVariableW(L"LYRAFEN_TRACE", value, 8);
  // Only the exact value "1" turns tracing on: "10" or "true" give other lengths. A value too long
  // for the buffer returns the size it needs, which is more than 1.
  return n == 1 && value[0] == L'1';
}

}  // namespace

void StartTrace() {
  tracing.store(Wanted());
  // Passing null when off means the library sends no lines at all.
  audio::bass::SetTraceProc(tracing.load() ? &FromLibrary : nullptr, nullptr);
}

bool Tracing() { return tracing.load(); }

std::string TracePath() {
  // With no backslash in SettingsPath (the settings not yet known), the program's folder is used
  // instead.
  const size_t slash = SettingsPath.rfind('\\');
  const std::string folder =
      slash != std::string::npos ? SettingsPath.substr(0, slash) : ProgramDir;
  return folder + "\\" + kTraceFileName;
}

void Trace(std::string_view line) {
  if (!tracing.load()) return;
  SYSTEMTIME t;
  GetLocalTime(&t);
  char stamp[40];
  std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02u %02u:%02u:%02u.%03u ", t.wYear, t.wMonth,
                t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
  std::string text = stamp;
  text.append(line);
  text += "\r\n";

  std::lock_guard<std::mutex> lock(fileMutex);
  const std::wstring path = text::Wide(TracePath());
  WIN32_FILE_ATTRIBUTE_DATA info;
  if (GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &info)) {
    const int64_t size = (static_cast<int64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    // The new line is counted before writing, so the file stays within the cap: at 262140 bytes, a
    // 10-byte line moves the file aside first.
    if (size + static_cast<int64_t>(text.size()) > kTraceFileCap) {
      // The older lines move aside (replacing what was there before them), so the file
      // a user sends always ends with what just happened.
      const std::wstring old = path.substr(0, path.size() - 4) + L".old.txt";
      MoveFileExW(path.c_str(), old.c_str(), MOVEFILE_REPLACE_EXISTING);
    }
  }
  // The file is reopened for every line so that, after a rename, the next write creates a new
  // file; sharing lets a user read it while it grows.
  HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

}  // namespace audio
