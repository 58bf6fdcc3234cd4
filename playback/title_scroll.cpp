#include "playback/title_scroll.h"

#include "text/ansi_text.h"

namespace playback {

std::string ScrollTitle(std::string_view title, const text::LeadBytes& lead) {
  if (title.empty()) return std::string();
  size_t n = text::CharLength(title, 0, lead);
  std::string out(title.substr(n));
  out.append(title.substr(0, n));
  return out;
}

}  // namespace playback
