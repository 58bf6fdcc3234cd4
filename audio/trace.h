// The trace a user can send with a bug report: every file that fails to open (its name,
// the library's error code and the reason), add-ons that do not load, output devices that
// refuse, and whether each queued track joined its stream with no gap. Off unless the
// environment says LYRAFEN_TRACE=1 when the library is brought up; then one line per event
// goes to a text file beside the settings file (UTF-8, CR LF), which never grows past
// kTraceFileCap: when it would, it becomes the ".old" copy and a new one begins.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace audio {

inline constexpr const char* kTraceFileName = "Lyrafen-trace.txt";
inline constexpr int64_t kTraceFileCap = 256 * 1024;

// Reads LYRAFEN_TRACE and tells the library where its lines go (nowhere when off).
void StartTrace();
bool Tracing();
// The trace file: beside the settings file, or in the program's folder before it is known.
std::string TracePath();
// Appends one line, stamped with the time, when tracing; from any thread.
void Trace(std::string_view line);

}  // namespace audio
