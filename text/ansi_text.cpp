/*
 * Searches byte strings in an ANSI code page one character at a time. Each search advances by
 * CodePageCharLength (1 or 2 bytes) under the lead-byte table it is given, so the second byte of a
 * pair is never matched as a separator or a letter.
 */
#include "text/ansi_text.h"

namespace text {

size_t FindByte(std::string_view s, char sep, size_t from, const LeadBytes& lead) {
  for (size_t i = from; i < s.size(); i += CodePageCharLength(s, i, lead))
    if (s[i] == sep) return i;
  return std::string_view::npos;
}

size_t FindLastByte(std::string_view s, char sep, const LeadBytes& lead) {
  // The scan runs forward from 0 because character boundaries cannot be found walking backward
  // from the end.
  size_t last = std::string_view::npos;
  for (size_t i = 0; i < s.size(); i += CodePageCharLength(s, i, lead))
    if (s[i] == sep) last = i;
  return last;
}

size_t FindLineBreak(std::string_view s, size_t from, const LeadBytes& lead) {
  const size_t n = s.size();
  for (size_t i = from; i < n;) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '\r') {
      if (i + 1 < n && s[i + 1] == '\n') return i;
      ++i;
    } else if (lead(c) && i + 1 < n && s[i + 1] != '\r') {
      i += 2;
    } else {
      ++i;
    }
  }
  return std::string_view::npos;
}

static unsigned char Fold(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

bool ContainsIgnoringCase(std::string_view s, std::string_view needle, const LeadBytes& lead) {
  if (needle.empty()) return true;
  // Start positions move by whole characters, so a match never begins on a second byte.
  for (size_t i = 0; i + needle.size() <= s.size(); i += CodePageCharLength(s, i, lead)) {
    size_t k = 0;
    // Fold only single-byte characters: the second byte of a double-byte character
    // may fall in 'A'..'Z' and must still compare exactly.
    bool ok = true;
    for (size_t j = i; k < needle.size();) {
      size_t len = CodePageCharLength(s, j, lead);
      if (len == 2) {
        // A double-byte character in s must match two bytes of needle exactly; a needle ending
        // after its first byte fails.
        if (k + 1 >= needle.size() || s[j] != needle[k] || s[j + 1] != needle[k + 1]) {
          ok = false;
          break;
        }
      } else if (Fold(static_cast<unsigned char>(s[j])) !=
                 Fold(static_cast<unsigned char>(needle[k]))) {
        ok = false;
        break;
      }
      j += len;
      k += len;
    }
    if (ok && k == needle.size()) return true;
  }
  return false;
}

bool EndsInLoneLeadByte(std::string_view s, const LeadBytes& lead) {
  size_t i = 0;
  size_t last = 0;
  while (i < s.size()) {
    last = i;
    i += CodePageCharLength(s, i, lead);
  }
  // A width of 1 on a lead byte happens only at the text's end: for "A\x81", last is 1, i is 2,
  // and 0x81 is a lead byte.
  return !s.empty() && i - last == 1 && lead(static_cast<unsigned char>(s[last]));
}

}  // namespace text
