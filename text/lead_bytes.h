// Which bytes start a double-byte character in an ANSI code page. Windows hands every path
// and name to the program in the system's own code page, so the program follows that code
// page's table; its own texts are GBK and are split with GBK's table whatever the system.
#pragma once
#include <cstdint>

namespace text {

class LeadBytes {
 public:
  // A single-byte code page (1252 and the like): no byte starts a double-byte character.
  constexpr LeadBytes() = default;

  // The same table with the bytes first..last (inclusive) added as lead bytes.
  constexpr LeadBytes With(unsigned char first, unsigned char last) const {
    LeadBytes t = *this;
    for (unsigned c = first; c <= last; ++c) t.bits_[c / 64] |= uint64_t{1} << (c % 64);
    return t;
  }

  constexpr bool operator()(unsigned char c) const { return (bits_[c / 64] >> (c % 64)) & 1; }
  constexpr bool operator==(const LeadBytes& o) const {
    return bits_[0] == o.bits_[0] && bits_[1] == o.bits_[1] && bits_[2] == o.bits_[2] &&
           bits_[3] == o.bits_[3];
  }
  constexpr bool operator!=(const LeadBytes& o) const { return !(*this == o); }

 private:
  uint64_t bits_[4] = {0, 0, 0, 0};
};

// Code page 936 (GBK): the program's own texts and the systems it was made for.
inline constexpr LeadBytes kGbkLeadBytes = LeadBytes().With(0x81, 0xFE);
// Code page 932 (Shift JIS); 0xA1..0xDF are single-byte half-width katakana.
inline constexpr LeadBytes kShiftJisLeadBytes = LeadBytes().With(0x81, 0x9F).With(0xE0, 0xFC);
// Code page 1252 (Western European) and every other single-byte code page.
inline constexpr LeadBytes kSingleByteLeadBytes = LeadBytes();

// The table of the system's ANSI code page, the one paths and names arrive in. GBK until
// the program sets it at start-up (so code that never runs on Windows sees GBK).
const LeadBytes& AnsiLeadBytes();
void SetAnsiLeadBytes(const LeadBytes& table);

}  // namespace text
