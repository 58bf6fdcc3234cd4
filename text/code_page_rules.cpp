#include "text/code_page.h"
#include "text/utf8.h"

namespace text {

std::string ToCodePageOrQuestionMarks(std::string_view utf8, unsigned codePage) {
  if (auto bytes = ToCodePage(utf8, codePage)) return std::move(*bytes);
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const size_t n = CharLength(utf8, i);
    const auto one = ToCodePage(utf8.substr(i, n), codePage);
    out += one ? *one : "?";
    i += n;
  }
  return out;
}

std::string OwnTextAsSystemSawIt(std::string_view utf8) {
  const auto gbk = ToCodePage(utf8, kGbk);
  if (!gbk) return std::string(utf8);
  return FromCodePage(*gbk, kSystemCodePage);
}

std::string OwnTextAsStored(std::string_view utf8) {
  const auto gbk = ToCodePage(utf8, kGbk);
  if (!gbk) return std::string(utf8);
  std::string seen = FromCodePage(*gbk, kSystemCodePage);
  const auto back = ToCodePage(seen, kSystemCodePage);
  if (back && *back == *gbk) return seen;
  return std::string(utf8);
}

std::string OwnTextFromStored(std::string_view stored) {
  if (const auto bytes = ToCodePage(stored, kSystemCodePage)) {
    std::string own = FromCodePage(*bytes, kGbk);
    if (OwnTextAsStored(own) == stored) return own;
  }
  return std::string(stored);
}

}  // namespace text
