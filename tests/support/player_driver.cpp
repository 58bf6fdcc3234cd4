/*
 * Drives the player from the test's own process through Win32 calls that work across processes.
 * Free functions find a process's top-level windows and read captions; list-view access goes
 * through RemoteBlock, a buffer allocated inside the player's address space that list messages
 * fill or read. PlayerProcess copies the built folder, launches the exe through Launch and polls
 * with WaitUntil until the main window shows or the process ends. Later lookups such as topLevel,
 * control and settledForeground rely on the pi_ and main_ that start sets. The destructor kills
 * the process before closing its handles.
 */
#include "tests/support/player_driver.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>  // DROPFILES

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "text/code_page.h"
#include "text/utf8.h"

namespace testsupport {

namespace fs = std::filesystem;

// The reply is at most 4096 wide characters, terminator included; a zero or negative reply gives
// an empty string.
std::string WindowText(HWND hwnd) {
  wchar_t buf[4096];
  // WM_GETTEXT works across processes for any window, unlike GetWindowText on controls.
  LRESULT n = SendMessageW(hwnd, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buf));
  return text::Utf8(std::wstring_view(buf, n > 0 ? static_cast<size_t>(n) : 0));
}

RECT WindowRectOf(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

// MapWindowPoints with a count of 2 treats the RECT as its two corner POINTs, turning screen
// coordinates into the parent's client coordinates.
RECT RectInParent(HWND child) {
  RECT r = WindowRectOf(child);
  MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The captureless lambda converts to the enumeration callback; it always returns TRUE, so
// enumeration continues and every window of `pid` is collected.
std::vector<HWND> TopLevelWindowsOf(DWORD pid) {
  struct Ctx {
    DWORD pid;
    std::vector<HWND> found;
  } ctx{pid, {}};
  EnumWindows(
      [](HWND h, LPARAM lp) -> BOOL {
        auto* c = reinterpret_cast<Ctx*>(lp);
        DWORD p = 0;
        GetWindowThreadProcessId(h, &p);
        if (p == c->pid) c->found.push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&ctx));
  return ctx.found;
}

namespace {

// A block of memory inside another process, freed when it goes out of scope.
class RemoteBlock {
 public:
  // If OpenProcess or VirtualAllocEx fails, address_ stays null and ok() is false; every caller
  // checks ok() before writing.
  RemoteBlock(HWND owner, size_t size) {
    DWORD pid = 0;
    GetWindowThreadProcessId(owner, &pid);
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (process_)
      address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  }
  // The block is released unless keep() was called; the process handle is closed either way.
  ~RemoteBlock() {
    if (address_ && free_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    if (process_) CloseHandle(process_);
  }
  bool ok() const { return address_ != nullptr; }
  void* address() const { return address_; }
  // The receiver owns the block from now on (a posted message that arrives later).
  void keep() { free_ = false; }
  bool write(const void* data, size_t n, size_t offset = 0) {
    return WriteProcessMemory(process_, static_cast<char*>(address_) + offset, data, n, nullptr);
  }
  bool read(void* data, size_t n, size_t offset = 0) {
    return ReadProcessMemory(process_, static_cast<char*>(address_) + offset, data, n, nullptr);
  }

 private:
  HANDLE process_ = nullptr;
  void* address_ = nullptr;
  bool free_ = true;
};

}  // namespace

// One block holds the LVITEMW followed by its text buffer. pszText is the remote address of that
// buffer, so the list writes the text inside its own process. The item is rewritten for each cell
// with that cell's column, and the returned character count says how much to read back from offset
// sizeof(LVITEMW). If the block can't be made, the result is empty.
std::vector<std::vector<std::string>> ReadListRows(HWND list, int columns) {
  std::vector<std::vector<std::string>> rows;
  int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  constexpr size_t kText = 4096;
  RemoteBlock block(list, sizeof(LVITEMW) + kText * sizeof(wchar_t));
  if (!block.ok()) return rows;
  auto* remoteText =
      reinterpret_cast<wchar_t*>(static_cast<char*>(block.address()) + sizeof(LVITEMW));
  for (int i = 0; i < count; ++i) {
    std::vector<std::string> cells;
    for (int c = 0; c < columns; ++c) {
      LVITEMW item{};
      item.iSubItem = c;
      item.pszText = remoteText;
      item.cchTextMax = kText;
      block.write(&item, sizeof item);
      // Read as UTF-16, as the list holds it.
      LRESULT n =
          SendMessageW(list, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(block.address()));
      std::wstring wide(static_cast<size_t>(n > 0 ? n : 0), L'\0');
      if (n > 0) block.read(wide.data(), wide.size() * sizeof(wchar_t), sizeof(LVITEMW));
      cells.push_back(text::Utf8(wide));
    }
    rows.push_back(std::move(cells));
  }
  return rows;
}

// Starting from -1 searches from the first row; the list answers -1 when no row is selected.
int SelectedRowOf(HWND list) {
  return static_cast<int>(
      SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// The state fields of LVITEMA lie where the list reads them, so the narrow struct serves for this
// message sent as wide.
bool SelectListRow(HWND list, int row) {
  RemoteBlock block(list, sizeof(LVITEMA));
  if (!block.ok()) return false;
  // As a click: every other row loses the selection (row -1 stands for all).
  LVITEMA none{};
  none.stateMask = LVIS_SELECTED;
  block.write(&none, sizeof none);
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
               reinterpret_cast<LPARAM>(block.address()));
  LVITEMA item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  block.write(&item, sizeof item);
  return SendMessageW(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(block.address())) != 0;
}

// LVM_GETITEMRECT reads rect.left as the portion wanted, so LVIR_BOUNDS must already be in the
// remote block before the message is sent. Any failure returns an all-zero RECT.
RECT ListRowRect(HWND list, int row) {
  RECT rect{};
  rect.left = LVIR_BOUNDS;
  RemoteBlock block(list, sizeof rect);
  if (!block.ok() || !block.write(&rect, sizeof rect)) return RECT{};
  if (!SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(block.address())))
    return RECT{};
  block.read(&rect, sizeof rect);
  return rect;
}

// pFiles is the header's size, so the names start right after it. For paths {"a","b"} the names
// are "a\0b\0\0": 5 wide characters, 10 bytes.
bool DropFiles(HWND target, const std::vector<std::string>& paths) {
  // DROPFILES header, then each UTF-16 path with its zero, then one more zero, as Explorer
  // drops them.
  std::wstring names;
  for (const std::string& p : paths) names += text::Wide(p) + L'\0';
  names += L'\0';
  DROPFILES header{};
  header.pFiles = sizeof header;
  header.fWide = TRUE;
  std::string block(reinterpret_cast<const char*>(&header), sizeof header);
  block.append(reinterpret_cast<const char*>(names.data()), names.size() * sizeof(wchar_t));
  RemoteBlock remote(target, block.size());
  if (!remote.ok() || !remote.write(block.data(), block.size())) return false;
  // The message is posted, not sent, so the block must outlive this call.
  remote.keep();  // the receiver frees it with DragFinish
  return PostMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(remote.address()), 0) != 0;
}

// Both messages are posted, so this returns before the player handles the click; (x, y) are in
// `window`'s client coordinates.
void ClickAt(HWND window, int x, int y) {
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

std::string ReadIni(const std::string& iniPath, const char* key) {
  // Through the wide functions with the player's own texts as the store hands them over,
  // as the player reads the file.
  wchar_t buf[1024] = {};
  // The section and key pass through OwnTextAsStored, and the value back through
  // OwnTextFromStored. A missing value yields the "" default; the buffer holds 1024 characters.
  GetPrivateProfileStringW(text::Wide(text::OwnTextAsStored("配置设置")).c_str(),
                           text::Wide(text::OwnTextAsStored(key)).c_str(), L"", buf, 1024,
                           text::Wide(iniPath).c_str());
  return text::OwnTextFromStored(text::Utf8(buf));
}

// Deletes the value named Lyrafen under Control Panel\Desktop; nothing happens if the key cannot
// be opened for writing.
void ForgetInstanceRecord() {
  HKEY k;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_SET_VALUE, &k) ==
      ERROR_SUCCESS) {
    RegDeleteValueA(k, "Lyrafen");
    RegCloseKey(k);
  }
}

// appDir_ starts as the temporary folder's path. Errors from creating and copying are dropped into
// ec, so a failed copy shows only when start cannot launch the exe. Paths go through Wide so
// non-ASCII folder names survive.
PlayerProcess::PlayerProcess(const std::string& folderName) : appDir_(dir_.path()) {
  std::error_code ec;
  if (!folderName.empty()) {
    appDir_ += "\\" + folderName;
    // The name may hold folders of its own.
    fs::create_directories(fs::path(text::Wide(appDir_)), ec);
  }
  fs::copy(fs::path(text::Wide(BuiltAppDir())), fs::path(text::Wide(appDir_)),
           fs::copy_options::recursive, ec);
}

PlayerProcess::~PlayerProcess() {
  kill();
  if (pi_.hProcess) CloseHandle(pi_.hProcess);
  if (pi_.hThread) CloseHandle(pi_.hThread);
}

// The exe path is quoted as the first token so spaces in the folder are kept, and the folder is
// the working directory. With a null `pi` the thread handle is closed here, and the caller owns
// the returned process handle.
static HANDLE Launch(const std::string& dir, const std::string& arguments,
                     PROCESS_INFORMATION* pi) {
  const std::wstring exe = text::Wide(dir + "\\Lyrafen.exe");
  std::wstring cmd = L"\"" + exe + L"\"";
  if (!arguments.empty()) cmd += L" " + text::Wide(arguments);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION local{};
  if (!pi) pi = &local;
  if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      text::Wide(dir).c_str(), &si, pi)) {
    return nullptr;
  }
  if (pi == &local) CloseHandle(local.hThread);
  return pi->hProcess;
}

// The wait ends at a visible LyrafenForm window whose caption starts with "Lyrafen" (rfind at 0 is
// a prefix test), or when the process has ended. The exit code is printed only in the second case.
bool PlayerProcess::start(const std::string& arguments, DWORD ms, bool forgetRecord) {
  if (forgetRecord) ForgetInstanceRecord();
  if (!Launch(appDir_, arguments, &pi_)) {
    fprintf(stderr, "Lyrafen.exe in %s could not be started, error %lu\n", appDir_.c_str(),
            GetLastError());
    return false;
  }
  WaitUntil(
      [&] {
        for (HWND h : TopLevelWindowsOf(pi_.dwProcessId)) {
          wchar_t cls[64] = {};
          GetClassNameW(h, cls, 64);
          if (std::wstring(cls) == L"LyrafenForm" && WindowText(h).rfind("Lyrafen", 0) == 0 &&
              IsWindowVisible(h)) {
            main_ = h;
            return true;
          }
        }
        return !running();
      },
      ms);
  if (!main_ && !running()) {
    DWORD code = 0;
    GetExitCodeProcess(pi_.hProcess, &code);
    fprintf(stderr, "Lyrafen.exe ended before showing its window, exit code 0x%lx\n",
            static_cast<unsigned long>(code));
  }
  return main_ != nullptr;
}

HANDLE PlayerProcess::startAnother(const std::string& arguments) const {
  return Launch(appDir_, arguments, nullptr);
}

// A zero-timeout wait answers at once; WAIT_TIMEOUT means the process handle is not yet signaled,
// so it still runs.
bool PlayerProcess::running() const {
  return pi_.hProcess && WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT;
}

// Returns -1 both when no process was started and when `ms` passes.
long PlayerProcess::waitForExit(DWORD ms) {
  if (!pi_.hProcess) return -1;
  if (!WaitUntil([&] { return !running(); }, ms)) return -1;
  DWORD code = 0;
  GetExitCodeProcess(pi_.hProcess, &code);
  return static_cast<long>(code);
}

// Ends the player with exit code 99, then waits up to 5 seconds for it to be gone.
void PlayerProcess::kill() {
  if (running()) {
    TerminateProcess(pi_.hProcess, 99);
    WaitForSingleObject(pi_.hProcess, 5000);
  }
}

HWND PlayerProcess::topLevel(const std::string& caption) const {
  for (HWND h : TopLevelWindowsOf(pi_.dwProcessId))
    if (WindowText(h) == caption) return h;
  return nullptr;
}

HWND PlayerProcess::waitForTopLevel(const std::string& caption, DWORD ms) const {
  HWND found = nullptr;
  WaitUntil([&] { return (found = topLevel(caption)) != nullptr; }, ms);
  return found;
}

// Example: the player's window becomes foreground at tick 1000 and stays; the wait succeeds at the
// first check at or after tick 1300. If the foreground leaves the process, last is reset and the
// 300 ms count starts over. The WM_NULL round trip returns only once the player's thread handles
// messages again, up to 1000 ms.
HWND PlayerProcess::settledForeground(DWORD ms) const {
  // The window system reports a change of focus to the player a little later (X events
  // under Wine); one arriving while a menu is open would close the menu. A quiet spell with
  // the player answering messages lets such reports arrive and be handled first.
  constexpr ULONGLONG kQuiet = 300;
  HWND last = nullptr;
  ULONGLONG since = 0;
  bool settled = WaitUntil(
      [&] {
        HWND now = GetForegroundWindow();
        DWORD owner = 0;
        GetWindowThreadProcessId(now, &owner);
        if (owner != pi_.dwProcessId) {
          last = nullptr;
          return false;
        }
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(now, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &ignored);
        if (now != last) {
          last = now;
          since = GetTickCount64();
        }
        return GetTickCount64() - since >= kQuiet;
      },
      ms);
  return settled ? last : nullptr;
}

// A child matches when its top-left in the parent's client area equals (x, y) exactly. A null text
// or zero width matches anything. The first visible match wins, else the first hidden one, else
// null.
HWND PlayerProcess::control(HWND parent, const ControlPlace& place) const {
  // Controls that share a place are alternatives: prefer the one that is showing.
  HWND hidden = nullptr;
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r = RectInParent(c);
    if (r.left == place.x && r.top == place.y && (!place.text || WindowText(c) == place.text) &&
        (!place.width || r.right - r.left == place.width)) {
      if (IsWindowVisible(c)) return c;
      if (!hidden) hidden = c;
    }
  }
  return hidden;
}

}  // namespace testsupport
