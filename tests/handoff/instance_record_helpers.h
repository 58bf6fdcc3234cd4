// The single-instance registry record as the tests set and read it.
#pragma once
#include <windows.h>

#include <string>

#include "handoff/instance_record.h"

namespace testsupport {

inline void ClearInstanceRecord() {
  RegDeleteKeyValueA(HKEY_CURRENT_USER, handoff::kRecordKey, handoff::kRecordValue);
}

// Stores the text as REG_SZ with its terminating zero byte counted in the size.
inline void SetInstanceRecordText(const std::string& text) {
  RegSetKeyValueA(HKEY_CURRENT_USER, handoff::kRecordKey, handoff::kRecordValue, REG_SZ,
                  text.c_str(), static_cast<DWORD>(text.size() + 1));
}

inline std::string InstanceRecordText() {
  char text[64] = {};
  // The buffer starts zeroed and the size leaves out its last byte, so that byte stays zero and
  // the text always ends inside the buffer.
  DWORD size = sizeof text - 1;
  // Any failure, including an absent value or one longer than 63 bytes, reads as "<missing>".
  if (RegGetValueA(HKEY_CURRENT_USER, handoff::kRecordKey, handoff::kRecordValue, RRF_RT_REG_SZ,
                   nullptr, text, &size) != ERROR_SUCCESS)
    return "<missing>";
  return text;
}

inline std::string HandleText(HWND window) {
  // Prints the handle as a signed decimal number, so a handle with its top bit set comes out
  // negative.
  return std::to_string(static_cast<long long>(reinterpret_cast<intptr_t>(window)));
}

}  // namespace testsupport
