/*
 * Keeps the running copy's main-window handle as decimal text in the registry, and checks whether
 * a stored handle still names another copy's main window. FindRunningCopy chains the two steps:
 * the read gives a handle or null, and the check accepts that handle only when the window, its
 * process, its class and its caption all match.
 */
#include "handoff/instance_record.h"

#include <cstring>

#include "handoff/handoff_wire.h"
#include "text/utf8.h"
#include "toolkit/form.h"

namespace handoff {

HWND ReadInstanceRecord() {
  wchar_t value[64] = {};
  // The size is in bytes and is one wchar_t short of the buffer, so the read leaves room for a
  // terminator; a longer value fails the read and counts as no record.
  DWORD size = sizeof value - sizeof(wchar_t);
  LSTATUS status =
      RegGetValueW(HKEY_CURRENT_USER, text::Wide(kRecordKey).c_str(),
                   text::Wide(kRecordValue).c_str(), RRF_RT_REG_SZ, nullptr, value, &size);
  if (status != ERROR_SUCCESS) return nullptr;
  return reinterpret_cast<HWND>(static_cast<intptr_t>(ParseWindowHandleText(text::Utf8(value))));
}

void WriteInstanceRecord(HWND window) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, text::Wide(kRecordKey).c_str(), 0, nullptr, 0,
                      KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return;
  const std::wstring value =
      text::Wide(std::to_string(static_cast<long long>(reinterpret_cast<intptr_t>(window))));
  // The size counts the terminating zero character, in bytes.
  RegSetValueExW(key, text::Wide(kRecordValue).c_str(), 0, REG_SZ,
                 reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
}

bool IsOtherCopysMainWindow(HWND window) {
  if (!window || !IsWindow(window)) return false;
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == GetCurrentProcessId()) return false;
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  if (text::Utf8(className) != tk::Form::kClassName) return false;
  // The caption is read from the window's own record, never by a message that a hung
  // copy could leave unanswered.
  wchar_t caption[16] = {};
  GetWindowTextW(window, caption, 16);
  return text::Utf8(caption).rfind("Lyrafen", 0) == 0;
}

HWND FindRunningCopy() {
  HWND stored = ReadInstanceRecord();
  return IsOtherCopysMainWindow(stored) ? stored : nullptr;
}

}  // namespace handoff
