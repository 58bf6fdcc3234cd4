// Names the calling thread where the system keeps thread names, so a profiler or a process
// viewer tells the library's threads from the system's own audio threads.
#pragma once

namespace audiolib {

void NameThisThread(const wchar_t* name);

}  // namespace audiolib
