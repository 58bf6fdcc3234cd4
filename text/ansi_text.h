// Byte strings in the ANSI code page (GBK for the program's own texts). Lengths and
// positions count bytes; every separator search steps over double-byte characters, so
// a trail byte such as 0x5C ("\") or 0x7C ("|") is never taken for a separator.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// First byte of a GBK double-byte character.
inline bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Byte index of the first `sep` at or after `from`, stepping over double-byte
// characters; npos when there is none. `from` must be a character boundary.
size_t FindByte(std::string_view s, char sep, size_t from = 0);
// Byte index of the last `sep`, or npos.
size_t FindLastByte(std::string_view s, char sep);
// Byte index of the first occurrence of `needle` (at a character boundary), or npos.
size_t Find(std::string_view s, std::string_view needle, size_t from = 0);
// Whether `needle` occurs in `s`, ASCII letters compared without regard to case;
// double-byte characters compare exactly.
bool ContainsIgnoringCase(std::string_view s, std::string_view needle);

// Length in bytes of the character starting at s[i] (1 or 2).
inline size_t CharLength(std::string_view s, size_t i) {
  return IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

}  // namespace text
