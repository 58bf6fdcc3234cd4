/*
 * Decides how a field claiming Latin-1 is read. ReadEightBitField returns Latin1 at once when the
 * lead-byte set equals a default-made one. It returns CodePage only when the field has a high
 * byte, passes ValidInCodePage from end to end, and fails PlausibleLatin1.
 */
#include "tags/eight_bit_text.h"

#include <cstddef>

namespace tags {

namespace {

bool IsHigh(unsigned char c) { return c >= 0x80; }
bool IsTrail(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }
bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsSingleByteHigh(unsigned char c) { return c >= 0xA1 && c <= 0xDF; }

bool ValidInCodePage(std::string_view s, const text::LeadBytes& lead) {
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (lead(c)) {
      // A lead byte that ends the field, or is followed by a byte that is not a trail byte, fails
      // the field; otherwise the pair is skipped as one character.
      if (i + 1 >= s.size() || !IsTrail(static_cast<unsigned char>(s[i + 1]))) return false;
      ++i;
    } else if (IsHigh(c) && !IsSingleByteHigh(c)) {
      return false;
    }
  }
  return true;
}

bool PlausibleLatin1(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    if (!IsHigh(static_cast<unsigned char>(s[i]))) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < s.size() && IsHigh(static_cast<unsigned char>(s[end]))) ++end;
    bool letterBefore = i > 0 && IsAsciiLetter(static_cast<unsigned char>(s[i - 1]));
    bool letterAfter = end < s.size() && IsAsciiLetter(static_cast<unsigned char>(s[end]));
    // For "Björk" the run is one byte with 'j' before it, so it passes; three high bytes in a row,
    // or a short run between blanks or digits, fails the whole field.
    if (end - i > 2 || !(letterBefore || letterAfter)) return false;
    i = end;
  }
  return true;
}

}  // namespace

EightBitReading ReadEightBitField(std::string_view bytes, const text::LeadBytes& lead) {
  if (lead == text::LeadBytes()) return EightBitReading::Latin1;
  bool anyHigh = false;
  for (char c : bytes) anyHigh = anyHigh || IsHigh(static_cast<unsigned char>(c));
  if (!anyHigh || !ValidInCodePage(bytes, lead) || PlausibleLatin1(bytes))
    return EightBitReading::Latin1;
  return EightBitReading::CodePage;
}

}  // namespace tags
