// Small real audio files made by the test itself (16-bit PCM WAVE), so fixtures need no
// external tool.
#pragma once
#include <string>

namespace testsupport {

// A sine tone of `hz` (0 = silence) at half scale, stereo, 44 100 Hz.
bool WriteToneWav(const std::string& path, double seconds, double hz = 1000.0);

}  // namespace testsupport
