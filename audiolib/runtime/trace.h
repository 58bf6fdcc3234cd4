// What the library tells the program's trace (BASS_SetTraceProc): a file that fails to
// open and why, an add-on that does not load, a device that refuses, and whether a queued
// track joined its stream with no gap. One line of UTF-8 text at a time, from whichever
// thread the event happens on; nothing is made or told while no proc is set.
#pragma once
#include <string>

#include "audiolib/runtime/bass_api.h"

namespace audiolib {

void SetTraceProc(BassTraceProc proc, void* user);
bool Tracing();
void Trace(const std::string& line);
// A UTF-16 name as the trace's UTF-8.
std::string TraceText(const wchar_t* text);

}  // namespace audiolib
