/*
 * Converts between the settings file's text and the values the player uses. A strict decimal
 * parser feeds a saturating truncation, and the gain, volume and window-place readers clamp what
 * that gives. The writers format their numbers with snprintf.
 */
#include "state/settings_values.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "state/playback_state.h"

namespace state {

double ToNumber(const std::string& text) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  // Take the longest prefix that spells a decimal number; strtod would also accept hex,
  // "inf" and "nan", which the settings never hold.
  size_t start = i;
  // For example, " 12.5e3x" parses "12.5e3" as 12500, and an "e" with no digits after it is left
  // off, so "3e" gives 3.
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  }
  // A sign or a point on its own spells no number, so "-" or "." reads as 0.
  if (digits == 0) return 0.0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) {
      while (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
      i = j;
    }
  }
  std::string number = text.substr(start, i - start);
  return std::strtod(number.c_str(), nullptr);
}

int32_t Truncate(double value) {
  if (std::isnan(value)) return 0;
  double t = std::trunc(value);
  // The value saturates instead of being cast out of range, and positive or negative infinity ends
  // here too.
  if (t >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (t <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(t);
}

std::string IntToText(int64_t value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(value));
  return buf;
}

std::string DoubleToText(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.13g", value);
  return buf;
}

const char* GainModeText(GainMode mode) {
  switch (mode) {
    case GainMode::Off:
      return "关闭";
    case GainMode::Album:
      return "专辑";
    case GainMode::Track:
      break;
  }
  return "曲目";
}

GainMode GainModeFromText(const std::string& text) {
  for (GainMode mode : {GainMode::Off, GainMode::Track, GainMode::Album})
    if (text == GainModeText(mode)) return mode;
  return kDefaultGainMode;
}

int GainDbFromText(const std::string& text) {
  const int32_t db = Truncate(ToNumber(text));
  // For example, "-999" clamps to -kMaxSettingGainDb.
  return db < -kMaxSettingGainDb ? -kMaxSettingGainDb
                                 : (db > kMaxSettingGainDb ? kMaxSettingGainDb : db);
}

std::string StoredVolumeText(int volume) { return IntToText(static_cast<int64_t>(volume) * 2); }

int VolumeFromStored(const std::string& storedText) {
  // The stored value is twice the pixel count, so full volume 50 writes 100; a stored 75 reads as
  // 37 after truncation, and anything outside 0 to 100 clamps to 0 or kVolumeMax.
  const int volume = Truncate(ToNumber(storedText) / 2);
  return volume < 0 ? 0 : volume > kVolumeMax ? kVolumeMax : volume;
}

std::string WindowPlaceText(int left, int top) { return IntToText(left) + "," + IntToText(top); }

namespace {

// An optional minus and 1 to 10 digits, within 32 bits, from `at` up to `end`.
bool WholeNumber(const std::string& text, size_t at, size_t end, int& value) {
  bool negative = at < end && text[at] == '-';
  if (negative) ++at;
  // More than 10 digits is refused before the loop, so n cannot overflow int64; an empty part or a
  // bare "-" is refused as well.
  if (at == end || end - at > 10) return false;
  int64_t n = 0;
  for (size_t i = at; i < end; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    n = n * 10 + (text[i] - '0');
  }
  if (negative) n = -n;
  if (n < INT32_MIN || n > INT32_MAX) return false;
  value = static_cast<int>(n);
  return true;
}

}  // namespace

bool WindowPlaceFromText(const std::string& text, int& left, int& top) {
  const size_t comma = text.find(',');
  // Text such as "10,20,30" fails because the second part holds a comma, which WholeNumber rejects
  // as a non-digit.
  if (comma == std::string::npos) return false;
  int l = 0, t = 0;
  if (!WholeNumber(text, 0, comma, l) || !WholeNumber(text, comma + 1, text.size(), t))
    return false;
  // left and top are written only on success, so a failed read leaves the caller's values
  // untouched.
  left = l;
  top = t;
  return true;
}

}  // namespace state
