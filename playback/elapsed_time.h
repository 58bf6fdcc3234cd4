// The elapsed-time label: whole seconds as two-digit minutes, a colon, two-digit seconds.
#pragma once
#include <cstdint>
#include <string>

namespace playback {

// Each field keeps only its last two digits, so 65 s reads 01:05 and 100 min 5 s reads
// 00:05 (the label is 48 pixels wide). Negative input reads as 0.
std::string ElapsedText(int64_t wholeSeconds);

// Seconds as reported by the audio library, cut toward zero (NaN and negatives give 0).
int64_t WholeSeconds(double seconds);

}  // namespace playback
