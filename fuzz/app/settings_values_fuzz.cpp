// A settings file is edited by hand and by other programs: whatever text a value holds must
// convert without crashing, and every number the player writes must read back as itself.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/settings_values.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const double number = app::ToNumber(text);
  // Only decimal text is read, so nothing here can spell "nan".
  if (std::isnan(number)) __builtin_trap();

  const int32_t whole = app::Truncate(number);
  if (std::isfinite(number) && std::fabs(number) < 2147483647.0 &&
      static_cast<double>(whole) != std::trunc(number)) {
    __builtin_trap();
  }
  // What the player writes for an integer reads back as that integer.
  if (app::Truncate(app::ToNumber(app::IntToText(whole))) != whole) __builtin_trap();
  // And a double written with 13 significant digits reads back within that precision.
  if (std::isfinite(number)) {
    const double again = app::ToNumber(app::DoubleToText(number));
    if (std::fabs(again - number) > std::fabs(number) * 1e-12) __builtin_trap();
  }
  return 0;
}
