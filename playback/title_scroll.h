// The title line scrolls left by one character a second, wrapping its first character
// around to the end; a double-byte character always moves whole.
#pragma once
#include <string>
#include <string_view>

#include "text/lead_bytes.h"

namespace playback {

// `lead` is the lead-byte table of the title's code page: the system's, since the title
// is a file name.
std::string ScrollTitle(std::string_view title,
                        const text::LeadBytes& lead = text::AnsiLeadBytes());

}  // namespace playback
