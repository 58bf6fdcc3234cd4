#include "tests/support/folder_link.h"

#include <windows.h>
#include <winioctl.h>

#include <cstring>
#include <vector>

#include "tests/support/wait.h"
#include "text/utf8.h"

namespace testsupport {

namespace {

std::wstring FullPath(const std::string& path) {
  wchar_t full[MAX_PATH * 2] = {};
  DWORD n = GetFullPathNameW(text::Wide(path).c_str(), MAX_PATH * 2, full, nullptr);
  return n > 0 && n < MAX_PATH * 2 ? std::wstring(full, n) : text::Wide(path);
}

// A junction: an empty folder made a mount point of `target` ("\??\C:\...").
bool MakeJunction(const std::string& link, const std::string& target) {
  if (!CreateDirectoryW(text::Wide(link).c_str(), nullptr)) return false;
  HANDLE folder = CreateFileW(text::Wide(link).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  bool made = false;
  if (folder != INVALID_HANDLE_VALUE) {
    const std::wstring substitute = L"\\??\\" + FullPath(target);
    const WORD substituteBytes = static_cast<WORD>(substitute.size() * sizeof(wchar_t));
    // Tag, data length, reserved; then the mount point's four offsets and lengths and its
    // two names, each ending in a zero (the print name is empty).
    std::vector<BYTE> buffer(8 + 8 + substituteBytes + 2 * sizeof(wchar_t), 0);
    const DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
    const WORD dataLength = static_cast<WORD>(buffer.size() - 8);
    const WORD fields[4] = {0, substituteBytes, static_cast<WORD>(substituteBytes + 2), 0};
    std::memcpy(&buffer[0], &tag, 4);
    std::memcpy(&buffer[4], &dataLength, 2);
    std::memcpy(&buffer[8], fields, sizeof fields);
    std::memcpy(&buffer[16], substitute.data(), substituteBytes);
    DWORD returned = 0;
    made = DeviceIoControl(folder, FSCTL_SET_REPARSE_POINT, buffer.data(),
                           static_cast<DWORD>(buffer.size()), nullptr, 0, &returned, nullptr);
    CloseHandle(folder);
  }
  if (!made) RemoveDirectoryW(text::Wide(link).c_str());
  return made;
}

// Under Wine: a Unix program run on the Unix names of `paths`, which follow `arguments`,
// until `done()` holds. Only Wine knows Unix names; elsewhere nothing is run.
template <class Done>
bool RunUnix(const wchar_t* program, const std::wstring& arguments,
             const std::vector<std::string>& paths, Done done) {
  using UnixName = char*(CDECL*)(const wchar_t*);
  auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (!unixName) return false;
  std::wstring command = std::wstring(program) + L" " + arguments;
  for (const std::string& path : paths) {
    char* name = unixName(FullPath(path).c_str());
    if (!name) return false;
    command += L" \"" + text::Wide(name) + L"\"";
    HeapFree(GetProcessHeap(), 0, name);
  }
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi))
    return false;
  // Wine gives no handle to wait on for a Unix process: what it makes is watched instead.
  if (pi.hProcess) CloseHandle(pi.hProcess);
  if (pi.hThread) CloseHandle(pi.hThread);
  return WaitUntil(done);
}

}  // namespace

bool IsFolderLink(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(text::Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
         (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

FolderLink::FolderLink(const std::string& link, const std::string& target) : link_(link) {
  constexpr DWORD kUnprivileged = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
  if (CreateSymbolicLinkW(text::Wide(link).c_str(), text::Wide(target).c_str(),
                          SYMBOLIC_LINK_FLAG_DIRECTORY | kUnprivileged) &&
      IsFolderLink(link)) {
    kind_ = "symbolic link";
  } else if (MakeJunction(link, target) && IsFolderLink(link)) {
    kind_ = "junction";
  } else if (RunUnix(L"/bin/ln", L"-s", {target, link}, [&] { return IsFolderLink(link); })) {
    kind_ = "Unix symbolic link";
  }
}

FolderLink::~FolderLink() {
  if (kind_.empty()) return;
  // Wine's RemoveDirectory on a Unix link removes the folder it points to, when empty.
  if (kind_ == "Unix symbolic link") {
    RunUnix(L"/bin/rm", L"-f", {link_}, [&] {
      return GetFileAttributesW(text::Wide(link_).c_str()) == INVALID_FILE_ATTRIBUTES;
    });
  } else {
    RemoveDirectoryW(text::Wide(link_).c_str());
  }
}

}  // namespace testsupport
