#include <algorithm>
#include <cctype>
#include <cstdio>

#include "text/code_page.h"
#include "text/utf8.h"

namespace text {

std::string ToCodePageOrQuestionMarks(std::string_view utf8, unsigned codePage) {
  if (auto bytes = ToCodePage(utf8, codePage)) return std::move(*bytes);
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const size_t n = Utf8CharLength(utf8, i);
    // Converting one character at a time means an unconvertible character costs one "?" rather
    // than the whole text.
    const auto one = ToCodePage(utf8.substr(i, n), codePage);
    out += one ? *one : "?";
    i += n;
  }
  return out;
}

std::string OwnTextAsSystemSawIt(std::string_view utf8) {
  const auto gbk = ToCodePage(utf8, kGbk);
  // A text with no GBK form was never handed over as GBK bytes, so it stays as it is.
  if (!gbk) return std::string(utf8);
  return FromCodePage(*gbk, kSystemCodePage);
}

namespace {

// The system writes `text` into the file in its code page and reads the same text back.
bool SystemHolds(std::string_view text) {
  const auto bytes = ToCodePage(text, kSystemCodePage);
  // Both directions must succeed, and the text must come back byte for byte.
  return bytes && FromCodePage(*bytes, kSystemCodePage) == text;
}

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Each character the system cannot hold as `\uXXXX` (its UTF-16 units), the rest as it is.
std::string Escaped(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const size_t n = Utf8CharLength(utf8, i);
    const std::string_view one = utf8.substr(i, n);
    if (SystemHolds(one)) {
      out += one;
    } else {
      for (char16_t unit : Utf16(one)) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(unit));
        out += escape;
      }
    }
    i += n;
  }
  return out;
}

// The way back from Escaped; nullopt when `stored` holds no escape.
std::optional<std::string> Unescaped(std::string_view stored) {
  if (stored.find("\\u") == std::string_view::npos) return std::nullopt;
  std::u16string units;
  std::string out;
  for (size_t i = 0; i < stored.size();) {
    unsigned value = 0;
    if (stored.substr(i, 2) == "\\u" && i + 6 <= stored.size() &&
        std::all_of(stored.begin() + i + 2, stored.begin() + i + 6,
                    [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }) &&
        std::sscanf(std::string(stored.substr(i + 2, 4)).c_str(), "%4x", &value) == 1) {
      // Units are gathered before conversion so that an escaped surrogate pair joins into one
      // character.
      units += static_cast<char16_t>(value);
      i += 6;
      continue;
    }
    out += Utf8(units);
    units.clear();
    out += stored[i++];
  }
  out += Utf8(units);
  return out;
}

}  // namespace

std::string OwnTextAsStored(std::string_view utf8) {
  if (const auto gbk = ToCodePage(utf8, kGbk)) {
    std::string seen = FromCodePage(*gbk, kSystemCodePage);
    // A replacement character means the system's code page lacks a GBK pair, as on 65001, where
    // different texts would collapse into one value.
    if (seen.find(kReplacementCharacter) == std::string::npos && SystemHolds(seen)) return seen;
  }
  if (SystemHolds(utf8)) return std::string(utf8);
  return Escaped(utf8);
}

std::string OwnTextFromStored(std::string_view stored) {
  // Escapes come only from OwnTextAsStored's last way: tried first.
  if (auto own = Unescaped(stored)) {
    if (OwnTextAsStored(*own) == stored) return std::move(*own);
  }
  if (const auto bytes = ToCodePage(stored, kSystemCodePage)) {
    // This undoes the first form: the system's bytes are read again as GBK.
    std::string own = FromCodePage(*bytes, kGbk);
    if (OwnTextAsStored(own) == stored) return own;
  }
  return std::string(stored);
}

}  // namespace text
