/*
 * Parses ReplayGain and R128 texts digit by digit, gathers a tag's fields into ReplayGainTags and
 * turns them into a linear sample factor. The three parsers share TakeNumber, which consumes the
 * number from a view taken by reference, so each caller then checks what is left: ParseGainText
 * allows only "dB", the others nothing. ReplayGainFromFields fills each slot from the first
 * matching field that parses, then lets R128 gains replace REPLAYGAIN ones. ReplayGainFactor reads
 * the result.
 */
#include "tags/replay_gain.h"

#include <cmath>

namespace tags {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

bool StartsNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && EqualNoCase(s.substr(0, prefix.size()), prefix);
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A sign and a decimal number at the start of `s`, which is moved past them. Read digit
// by digit, not by the C library, whose decimal point follows the locale.
std::optional<double> TakeNumber(std::string_view& s, bool allowFraction) {
  bool negative = false;
  constexpr std::string_view kUnicodeMinus = "\xE2\x88\x92";  // U+2212
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  } else if (s.substr(0, kUnicodeMinus.size()) == kUnicodeMinus) {
    negative = true;
    s.remove_prefix(kUnicodeMinus.size());
  }
  double value = 0;
  // Counts digits on both sides of the point, so "5." reads 5 and ".5" reads 0.5, but a lone sign
  // or "." gives nothing.
  size_t digits = 0;
  while (!s.empty() && IsDigit(s[0])) {
    value = value * 10 + (s[0] - '0');
    s.remove_prefix(1);
    ++digits;
  }
  if (allowFraction && !s.empty() && (s[0] == '.' || s[0] == ',')) {
    s.remove_prefix(1);
    double scale = 0.1;
    while (!s.empty() && IsDigit(s[0])) {
      value += (s[0] - '0') * scale;
      scale /= 10;
      s.remove_prefix(1);
      ++digits;
    }
  }
  // Enough digits overflow to infinity, which is refused here rather than handed on as a gain.
  if (digits == 0 || !std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace

std::optional<double> ParseGainText(std::string_view text) {
  std::string_view s = Trim(text);
  std::optional<double> value = TakeNumber(s, true);
  if (!value) return std::nullopt;
  s = Trim(s);
  // Only blanks and then "dB" may follow the number: "-6.20 dB" reads, "-6.20 dBFS" does not.
  if (!s.empty() && !EqualNoCase(s, "dB")) return std::nullopt;
  if (std::fabs(*value) > kMaxGainDb) return std::nullopt;
  return *value;
}

std::optional<double> ParsePeakText(std::string_view text) {
  std::string_view s = Trim(text);
  std::optional<double> value = TakeNumber(s, true);
  // A peak of 0 or less gives nothing, so any stored peak is above 0 and ReplayGainFactor may
  // divide by it.
  if (!value || !s.empty() || !(*value > 0) || *value > kMaxPeak) return std::nullopt;
  return *value;
}

std::optional<double> ParseR128GainText(std::string_view text) {
  std::string_view s = Trim(text);
  std::optional<double> value = TakeNumber(s, false);
  // Fractions are not taken, so "-1.5" leaves ".5" behind and fails. Example: "-1280" gives -1280
  // / 256 + 5 = 0 dB.
  if (!value || !s.empty() || *value < -32768 || *value > 32767) return std::nullopt;
  // ReplayGain's reference is 5 LU louder than R128's -23 LUFS.
  const double db = *value / 256.0 + 5.0;
  if (std::fabs(db) > kMaxGainDb) return std::nullopt;
  return db;
}

namespace {

constexpr std::string_view kFreeformPrefix = "----:com.apple.iTunes:";

std::string_view PlainName(std::string_view name) {
  return StartsNoCase(name, kFreeformPrefix) ? name.substr(kFreeformPrefix.size()) : name;
}

}  // namespace

bool IsGainFieldName(std::string_view name) {
  name = PlainName(name);
  return StartsNoCase(name, "REPLAYGAIN_") || StartsNoCase(name, "R128_");
}

ReplayGainTags ReplayGainFromFields(const std::vector<GainField>& fields) {
  ReplayGainTags found;
  std::optional<double> r128Track, r128Album;
  const struct {
    std::string_view name;
    std::optional<double>* into;
    std::optional<double> (*parse)(std::string_view);
  } kinds[] = {
      {"REPLAYGAIN_TRACK_GAIN", &found.trackGain, ParseGainText},
      {"REPLAYGAIN_TRACK_PEAK", &found.trackPeak, ParsePeakText},
      {"REPLAYGAIN_ALBUM_GAIN", &found.albumGain, ParseGainText},
      {"REPLAYGAIN_ALBUM_PEAK", &found.albumPeak, ParsePeakText},
      {"R128_TRACK_GAIN", &r128Track, ParseR128GainText},
      {"R128_ALBUM_GAIN", &r128Album, ParseR128GainText},
  };
  for (const GainField& f : fields) {
    // With the freeform prefix stripped, "----:com.apple.iTunes:replaygain_track_gain" and
    // "REPLAYGAIN_TRACK_GAIN" fill the same slot.
    const std::string_view name = PlainName(f.name);
    // A filled slot is skipped, so the first field of a name that parses wins, while one that
    // fails leaves the slot open for a later field of that name.
    for (const auto& kind : kinds)
      if (!*kind.into && EqualNoCase(name, kind.name)) *kind.into = kind.parse(f.value);
  }
  // Done after the scan, so an R128 gain replaces a REPLAYGAIN one whatever the field order; the
  // peaks stay as the REPLAYGAIN fields gave them.
  if (r128Track) found.trackGain = r128Track;
  if (r128Album) found.albumGain = r128Album;
  return found;
}

double ReplayGainFactor(const ReplayGainTags& tags, bool album, double preampDb, double untaggedDb,
                        bool preventClipping) {
  double db = untaggedDb;
  std::optional<double> peak;
  // Album mode with no album gain falls to the track branch; with an album gain, a missing album
  // peak borrows the track's.
  if (album && tags.albumGain) {
    db = *tags.albumGain + preampDb;
    peak = tags.albumPeak ? tags.albumPeak : tags.trackPeak;
  } else if (tags.trackGain) {
    db = *tags.trackGain + preampDb;
    peak = tags.trackPeak;
  }
  // Example: -6.2 dB plus a +3 pre-amp gives -3.2 dB, so 10^(-0.16) ≈ 0.692. At exactly 0 dB, pow
  // is skipped and the factor is exactly 1.
  double factor = db == 0 ? 1.0 : std::pow(10.0, db / 20);
  // Example: +2 dB gives about 1.259, and a peak of 0.95 times that is about 1.196, so the factor
  // becomes 1/0.95 ≈ 1.053. This only lowers a factor; untagged files have no peak and are never
  // limited.
  if (preventClipping && peak && *peak * factor > 1) factor = 1 / *peak;
  return factor;
}

}  // namespace tags
