/*
 * TidyTagText copies a tag's text one UTF-8 character at a time, holding back each blank until
 * another character is kept, so runs collapse and the ends drop. SongName tidies the title and
 * then the artist, and picks the row name from what remains.
 */
#include "tags/song_name.h"

#include "text/utf8.h"

namespace tags {

std::string TidyTagText(std::string_view s) {
  std::string out;
  out.reserve(s.size() < kMaxTagTextBytes ? s.size() : kMaxTagTextBytes);
  bool blankPending = false;
  for (size_t i = 0; i < s.size();) {
    size_t len = text::Utf8CharLength(s, i);
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (len == 1 && (c < 0x20 || c == 0x7F || c == ' ')) {
      // Set only once something is kept, so leading blanks never give a space, and blanks at the
      // end are left pending and dropped.
      blankPending = !out.empty();
      ++i;
      continue;
    }
    size_t need = len + (blankPending ? 1 : 0);
    // The pending space counts toward the limit, so a cut never leaves a trailing blank or half a
    // character.
    if (out.size() + need > kMaxTagTextBytes) break;
    if (blankPending) out += ' ';
    blankPending = false;
    if (len == 1 && c == '|')
      out += '/';
    else
      out.append(s.substr(i, len));
    i += len;
  }
  return out;
}

std::string SongName(std::string_view title, std::string_view artist, std::string_view fileName) {
  std::string t = TidyTagText(title);
  if (t.empty()) return std::string(fileName);
  std::string a = TidyTagText(artist);
  if (a.empty()) return t;
  return a + " - " + t;
}

}  // namespace tags
