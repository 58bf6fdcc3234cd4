// How the bytes of a tag field that says it holds Latin-1 are read.
//
// ID3v1 fields, ID3v2 frames marked ISO-8859-1 and RIFF INFO chunks carry no real code
// page: the writing program put in whatever its system used. Chinese files very often hold
// GBK there (and Japanese ones Shift JIS), so reading them as Latin-1 shows mojibake.
//
// The rule. The bytes are read in the system's code page when all of these hold:
//   1. the system's code page is a double-byte one (it has lead bytes);
//   2. the bytes hold at least one byte of 0x80 or more (pure ASCII reads the same
//      either way);
//   3. they form valid text in that code page: every lead byte is followed by a trail
//      byte (0x40..0xFE, not 0x7F), and every other byte of 0x80 or more is a
//      single-byte character of the code page (only 0xA1..0xDF, Shift JIS's half-width
//      katakana, can be);
//   4. they are not plausible Latin-1, which they are when every run of consecutive bytes
//      of 0x80 or more is one or two bytes long and touches an ASCII letter on at least
//      one side: accented letters inside Latin words ("Björk", "Motörhead",
//      "Informações"), while Chinese writes runs of two-byte characters that seldom sit
//      against a Latin letter one by one.
// Otherwise they are read as Windows-1252, which is Latin-1 wherever Latin-1 has printable
// characters and gives 0x80..0x9F the quotes and dashes that Windows programs wrote there.
// Known limit: a lone Chinese character glued to a Latin word ("Eason陈") reads as Latin-1.
#pragma once
#include <string_view>

#include "text/lead_bytes.h"

namespace tags {

enum class EightBitReading { Latin1, CodePage };

EightBitReading ReadEightBitField(std::string_view bytes, const text::LeadBytes& lead);

}  // namespace tags
