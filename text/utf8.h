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
std::string Utf8(std::u16string_view utf16);

#ifdef _WIN32
// The same for the W functions of Win32, whose wchar_t is a UTF-16 unit. Every Win32 call
// is given Wide(s); everything Windows gives back goes through Utf8(w).
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);
#endif

}  // namespace text
