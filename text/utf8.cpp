#include "text/utf8.h"

#include <cstdint>

namespace text {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The code point starting at s[i], or U+FFFD for a byte that starts none or a sequence cut
// short; `i` moves past what was read. The surrogates' three-byte forms decode to the
// surrogate itself, which is how a lone one in a file name travels through the program.
char32_t Decode(std::string_view s, size_t& i) {
  const auto c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  size_t more;
  char32_t cp;
  // The second byte's range rules out overlong forms and code points above U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    more = 1;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    more = 2;
    cp = c & 0x0F;
    if (c == 0xE0) low = 0xA0;
  } else if (c >= 0xF0 && c <= 0xF4) {
    more = 3;
    cp = c & 0x07;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  } else {
    return kReplacement;  // a continuation byte alone, C0/C1 (always overlong), F5..FF
  }
  for (size_t k = 0; k < more; ++k) {
    if (i >= s.size()) return kReplacement;
    const auto b = static_cast<unsigned char>(s[i]);
    if (k == 0 ? (b < low || b > high) : !IsContinuation(b)) return kReplacement;
    cp = (cp << 6) | (b & 0x3F);
    ++i;
  }
  return cp;
}

template <class Units>
Units ToUtf16(std::string_view s) {
  Units out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const char32_t cp = Decode(s, i);
    if (cp < 0x10000) {
      out.push_back(static_cast<typename Units::value_type>(cp));
    } else {
      out.push_back(static_cast<typename Units::value_type>(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(static_cast<typename Units::value_type>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    }
  }
  return out;
}

void Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

template <class Unit>
std::string FromUtf16(std::basic_string_view<Unit> w) {
  std::string out;
  out.reserve(w.size() * 3 / 2);
  for (size_t i = 0; i < w.size(); ++i) {
    const auto u = static_cast<uint16_t>(w[i]);
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < w.size()) {
      const auto next = static_cast<uint16_t>(w[i + 1]);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        Append(out, 0x10000 + ((char32_t{u} - 0xD800) << 10) + (next - 0xDC00));
        ++i;
        continue;
      }
    }
    Append(out, u);  // a lone surrogate keeps its three-byte form
  }
  return out;
}

}  // namespace

size_t Utf8CharLength(std::string_view s, size_t i) {
  size_t end = i;
  Decode(s, end);
  return end - i;
}

std::u16string Utf16(std::string_view utf8) { return ToUtf16<std::u16string>(utf8); }
std::string Utf8(std::u16string_view utf16) { return FromUtf16(utf16); }

#ifdef _WIN32
static_assert(sizeof(wchar_t) == 2, "Win32's wide characters are UTF-16 units");
std::wstring Wide(std::string_view utf8) { return ToUtf16<std::wstring>(utf8); }
std::string Utf8(std::wstring_view wide) { return FromUtf16(wide); }

size_t WideInto(std::string_view utf8, wchar_t* out, size_t room) {
  size_t n = 0;
  for (size_t i = 0; i < utf8.size();) {
    const char32_t cp = Decode(utf8, i);
    const size_t units = cp < 0x10000 ? 1 : 2;
    if (n + units > room - 1) break;
    if (units == 1) {
      out[n++] = static_cast<wchar_t>(cp);
    } else {
      out[n++] = static_cast<wchar_t>(0xD800 + ((cp - 0x10000) >> 10));
      out[n++] = static_cast<wchar_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
  }
  out[n] = L'\0';
  return n;
}
#endif

}  // namespace text
