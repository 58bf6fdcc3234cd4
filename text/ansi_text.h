// Byte strings in an ANSI code page, where the program still reads them: the playlist file
// in the system's code page, 8-bit tag fields. (The program's own text is UTF-8, where a
// plain byte search is right.) Lengths and positions count bytes; every separator search steps
// over double-byte characters, so a second byte such as 0x5C ("\") or 0x7C ("|") is never
// taken for a separator. Each search takes the code page's lead-byte table, the system's
// unless told otherwise.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "text/lead_bytes.h"

namespace text {

// Length in bytes of the character starting at s[i] (1 or 2): a lead byte takes the byte
// after it, as the system's own character stepping does, unless the text ends there.
inline size_t CodePageCharLength(std::string_view s, size_t i,
                                 const LeadBytes& lead = AnsiLeadBytes()) {
  return lead(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

// Byte index of the first `sep` at or after `from`, stepping over double-byte
// characters; npos when there is none. `from` must be a character boundary.
size_t FindByte(std::string_view s, char sep, size_t from = 0,
                const LeadBytes& lead = AnsiLeadBytes());
// Byte index of the last `sep`, or npos.
size_t FindLastByte(std::string_view s, char sep, const LeadBytes& lead = AnsiLeadBytes());
// Byte index of the first CR LF at or after `from` (a character boundary), or npos. No
// code page has a second byte below 0x40, so a CR after a lead byte is a CR: a text cut in
// the middle of a character still ends its line there.
size_t FindLineBreak(std::string_view s, size_t from = 0, const LeadBytes& lead = AnsiLeadBytes());
// Whether `needle` occurs in `s`, ASCII letters compared without regard to case;
// double-byte characters compare exactly.
bool ContainsIgnoringCase(std::string_view s, std::string_view needle,
                          const LeadBytes& lead = AnsiLeadBytes());
// Whether the text's last character is a lead byte with nothing after it (a text cut in
// the middle of a double-byte character).
bool EndsInLoneLeadByte(std::string_view s, const LeadBytes& lead = AnsiLeadBytes());

}  // namespace text
