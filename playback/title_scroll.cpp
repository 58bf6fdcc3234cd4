/*
 * Rotates the title by one character: "abc" becomes "bca", and an empty title stays empty.
 */
#include "playback/title_scroll.h"

#include "text/utf8.h"

namespace playback {

std::string ScrollTitle(std::string_view title) {
  if (title.empty()) return std::string();
  size_t n = text::Utf8CharLength(title, 0);
  std::string out(title.substr(n));
  out.append(title.substr(0, n));
  return out;
}

}  // namespace playback
