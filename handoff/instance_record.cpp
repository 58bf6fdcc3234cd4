#include "handoff/instance_record.h"

#include <cstring>

#include "handoff/handoff_wire.h"
#include "toolkit/form.h"

namespace handoff {

HWND ReadInstanceRecord() {
  char text[64] = {};
  DWORD size = sizeof text - 1;
  LSTATUS status = RegGetValueA(HKEY_CURRENT_USER, kRecordKey, kRecordValue, RRF_RT_REG_SZ, nullptr,
                                text, &size);
  if (status != ERROR_SUCCESS) return nullptr;
  return reinterpret_cast<HWND>(static_cast<intptr_t>(ParseWindowHandleText(text)));
}

void WriteInstanceRecord(HWND window) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kRecordKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return;
  std::string text = std::to_string(static_cast<long long>(reinterpret_cast<intptr_t>(window)));
  RegSetValueExA(key, kRecordValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>(text.size() + 1));
  RegCloseKey(key);
}

bool IsOtherCopysMainWindow(HWND window) {
  if (!window || !IsWindow(window)) return false;
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == GetCurrentProcessId()) return false;
  char className[64] = {};
  GetClassNameA(window, className, sizeof className);
  if (std::strcmp(className, tk::Form::kClassName) != 0) return false;
  // The caption is read from the window's own record, never by a message that a hung
  // copy could leave unanswered.
  char caption[16] = {};
  GetWindowTextA(window, caption, sizeof caption);
  return std::strncmp(caption, "Lyrafen", 7) == 0;
}

HWND FindRunningCopy() {
  HWND stored = ReadInstanceRecord();
  return IsOtherCopysMainWindow(stored) ? stored : nullptr;
}

}  // namespace handoff
