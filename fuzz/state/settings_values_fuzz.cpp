// A settings file is edited by hand and by other programs: whatever text a value holds must
// convert without crashing, and every number the player writes must read back as itself
// (the volume too, held to the bar).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "state/playback_state.h"
#include "state/settings_values.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const double number = state::ToNumber(text);
  // Only decimal text is read, so nothing here can spell "nan".
  if (std::isnan(number)) __builtin_trap();

  const int32_t whole = state::Truncate(number);
  if (std::isfinite(number) && std::fabs(number) < 2147483647.0 &&
      static_cast<double>(whole) != std::trunc(number)) {
    __builtin_trap();
  }
  // What the player writes for an integer reads back as that integer.
  if (state::Truncate(state::ToNumber(state::IntToText(whole))) != whole) __builtin_trap();
  // And a double written with 13 significant digits reads back within that precision.
  if (std::isfinite(number)) {
    const double again = state::ToNumber(state::DoubleToText(number));
    if (std::fabs(again - number) > std::fabs(number) * 1e-12) __builtin_trap();
  }
  // A stored window place: refused, or read as a place that is written back as the same
  // numbers.
  int left = 0, top = 0;
  if (state::WindowPlaceFromText(text, left, top)) {
    int againLeft = 0, againTop = 0;
    if (!state::WindowPlaceFromText(state::WindowPlaceText(left, top), againLeft, againTop) ||
        againLeft != left || againTop != top)
      __builtin_trap();
  }
  // A stored volume reads as a place on the bar, and what is written for it reads back.
  const int volume = state::VolumeFromStored(text);
  if (volume < 0 || volume > state::kVolumeMax) __builtin_trap();
  if (state::VolumeFromStored(state::StoredVolumeText(volume)) != volume) __builtin_trap();
  return 0;
}
