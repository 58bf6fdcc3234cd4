/*
 * Formats whole seconds as the mm:ss label and cuts the library's seconds down to whole seconds.
 */
#include "playback/elapsed_time.h"

#include <cmath>

namespace playback {

static std::string LastTwoDigits(int64_t n) {
  // The leading "0" pads a single digit: 5 gives "05", and 125 gives "25".
  std::string digits = "0" + std::to_string(n);
  return digits.substr(digits.size() - 2);
}

std::string ElapsedText(int64_t wholeSeconds) {
  if (wholeSeconds < 0) wholeSeconds = 0;
  return LastTwoDigits(wholeSeconds / 60) + ":" + LastTwoDigits(wholeSeconds % 60);
}

int64_t WholeSeconds(double seconds) {
  if (!(seconds > 0)) return 0;
  if (seconds >= 9.2e18) return INT64_MAX;
  return static_cast<int64_t>(std::trunc(seconds));
}

}  // namespace playback
