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

std::string OwnTextFromWhatSystemHolds(std::string_view utf8) {
  const auto bytes = ToCodePage(utf8, kSystemCodePage);
  if (!bytes) return std::string(utf8);
  return FromCodePage(*bytes, kGbk);
}

}  // namespace text
