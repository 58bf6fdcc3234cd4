#include "tests/support/player_driver.h"

#include <filesystem>

namespace testsupport {

namespace fs = std::filesystem;

std::string WindowText(HWND hwnd) {
  char buf[4096];
  // WM_GETTEXT works across processes for any window, unlike GetWindowText on controls.
  LRESULT n = SendMessageA(hwnd, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf));
  return std::string(buf, n > 0 ? static_cast<size_t>(n) : 0);
}

RECT WindowRectOf(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

RECT RectInParent(HWND child) {
  RECT r = WindowRectOf(child);
  MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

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

std::string ReadIni(const std::string& iniPath, const char* key) {
  char buf[1024] = {};
  GetPrivateProfileStringA("配置设置", key, "", buf, sizeof buf, iniPath.c_str());
  return buf;
}

void ForgetInstanceRecord() {
  HKEY k;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_SET_VALUE, &k) ==
      ERROR_SUCCESS) {
    RegDeleteValueA(k, "Lyrafen");
    RegCloseKey(k);
  }
}

PlayerProcess::PlayerProcess() {
  std::error_code ec;
  fs::copy(BuiltAppDir(), dir_.path(), fs::copy_options::recursive, ec);
}

PlayerProcess::~PlayerProcess() {
  kill();
  if (pi_.hProcess) CloseHandle(pi_.hProcess);
  if (pi_.hThread) CloseHandle(pi_.hThread);
}

static HANDLE Launch(const std::string& dir, const std::string& arguments,
                     PROCESS_INFORMATION* pi) {
  std::string exe = dir + "\\Lyrafen.exe";
  std::string cmd = "\"" + exe + "\"";
  if (!arguments.empty()) cmd += " " + arguments;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION local{};
  if (!pi) pi = &local;
  if (!CreateProcessA(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(),
                      &si, pi))
    return nullptr;
  if (pi == &local) CloseHandle(local.hThread);
  return pi->hProcess;
}

bool PlayerProcess::start(const std::string& arguments, DWORD ms, bool forgetRecord) {
  if (forgetRecord) ForgetInstanceRecord();
  if (!Launch(dir_.path(), arguments, &pi_)) return false;
  WaitUntil(
      [&] {
        for (HWND h : TopLevelWindowsOf(pi_.dwProcessId)) {
          char cls[64] = {};
          GetClassNameA(h, cls, sizeof cls);
          if (std::string(cls) == "LyrafenForm" && WindowText(h).rfind("Lyrafen", 0) == 0 &&
              IsWindowVisible(h)) {
            main_ = h;
            return true;
          }
        }
        return !running();
      },
      ms);
  return main_ != nullptr;
}

HANDLE PlayerProcess::startAnother(const std::string& arguments) const {
  return Launch(dir_.path(), arguments, nullptr);
}

bool PlayerProcess::running() const {
  return pi_.hProcess && WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT;
}

long PlayerProcess::waitForExit(DWORD ms) {
  if (!pi_.hProcess) return -1;
  if (!WaitUntil([&] { return !running(); }, ms)) return -1;
  DWORD code = 0;
  GetExitCodeProcess(pi_.hProcess, &code);
  return static_cast<long>(code);
}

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

HWND PlayerProcess::childAt(HWND parent, int x, int y, const char* text) const {
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r = RectInParent(c);
    if (r.left == x && r.top == y && (!text || WindowText(c) == text)) return c;
  }
  return nullptr;
}

}  // namespace testsupport
