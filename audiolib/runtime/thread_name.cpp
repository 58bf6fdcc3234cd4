#include "audiolib/runtime/thread_name.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace audiolib {

void NameThisThread(const wchar_t* name) {
#ifdef _WIN32
  // Found at run time: systems before Windows 10 have no thread names.
  using SetDescription = HRESULT(WINAPI*)(HANDLE, PCWSTR);
  FARPROC found = GetProcAddress(GetModuleHandleA("kernel32.dll"), "SetThreadDescription");
  if (found)
    reinterpret_cast<SetDescription>(reinterpret_cast<void*>(found))(GetCurrentThread(), name);
#else
  (void)name;
#endif
}

}  // namespace audiolib
