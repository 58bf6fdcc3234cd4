// The title line scrolls left by one character a second, wrapping its first character
// around to the end; a double-byte character always moves whole.
#pragma once
#include <string>
#include <string_view>

namespace playback {

using LeadBytePredicate = bool (*)(unsigned char);

// `isLead` says whether a byte starts a double-byte character in the text's code page
// (GBK by default; the player passes the system's own test).
std::string ScrollTitle(std::string_view title, LeadBytePredicate isLead = nullptr);

}  // namespace playback
