// The program's text is UTF-8 in a std::string, and Windows' is UTF-16. These convert one
// into the other without loss in either direction for everything Windows can hand us: a
// file name may hold a lone surrogate (an unpaired half of a UTF-16 pair), which is kept in
// its three-byte form (WTF-8), so such a name comes back to Windows exactly as it was given.
// Bytes that are not UTF-8 (from a file written elsewhere) become U+FFFD, one for each
// longest piece that could have begun a character, as Unicode recommends.
#pragma once
#include <string>
#include <string_view>

namespace text {

std::u16string Utf16(std::string_view utf8);

// Length in bytes of the character starting at s[i] (1 to 4): what Utf16 reads as one
// character there, so stepping by it never splits a character (a surrogate pair's four
// bytes move together); a byte that starts none is 1. `i` must be inside `s`.
size_t Utf8CharLength(std::string_view s, size_t i);
std::string Utf8(std::u16string_view utf16);

#ifdef _WIN32
// The same for the W functions of Win32, whose wchar_t is a UTF-16 unit. Every Win32 call
// is given Wide(s); everything Windows gives back goes through Utf8(w).
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);
// As much of Wide(utf8) as fits in `room` units before a terminating zero, never half a
// surrogate pair, written into `out` without allocating (a window procedure answering a
// control under low memory); returns the units written. `room` must be at least 1.
size_t WideInto(std::string_view utf8, wchar_t* out, size_t room);
#endif

}  // namespace text
