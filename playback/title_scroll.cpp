#include "playback/title_scroll.h"

#include "text/ansi_text.h"

namespace playback {

std::string ScrollTitle(std::string_view title, LeadBytePredicate isLead) {
  if (title.empty()) return std::string();
  unsigned char first = static_cast<unsigned char>(title[0]);
  bool lead = isLead ? isLead(first) : text::IsLeadByte(first);
  size_t n = lead && title.size() >= 2 ? 2 : 1;
  std::string out(title.substr(n));
  out.append(title.substr(0, n));
  return out;
}

}  // namespace playback
