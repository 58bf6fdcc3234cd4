/*
 * Creates or truncates a file and writes a byte string into it through the Win32 API, returning
 * true only if every write, the flush and the close succeed.
 */
#include "playlist/whole_file.h"

#include <windows.h>

#include <algorithm>

#include "text/utf8.h"

namespace playlist {

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  HANDLE f = CreateFileW(text::Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  size_t done = 0;
  while (ok && done < bytes.size()) {
    DWORD n = 0;
    // Each call writes at most 16 MiB (1 << 24), so the count always fits a DWORD.
    DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 24));
    ok = WriteFile(f, bytes.data() + done, want, &n, nullptr) && n == want;
    done += n;
  }
  // The flush and close run even after a failed write, so the handle is always closed.
  ok = FlushFileBuffers(f) && ok;
  ok = CloseHandle(f) && ok;
  return ok;
}

}  // namespace playlist
