// The title line scrolls left by one character a second, wrapping its first character
// around to the end; a character (every byte of its UTF-8, a surrogate pair's four) always
// moves whole.
#pragma once
#include <string>
#include <string_view>

namespace playback {

std::string ScrollTitle(std::string_view title);

}  // namespace playback
