#include <windows.h>

#include "text/code_page.h"
#include "text/utf8.h"

namespace text {

namespace {

// The Win32 functions take int lengths; no text the program meets comes near.
int Length(size_t n) { return n > INT_MAX ? INT_MAX : static_cast<int>(n); }

// UTF-8 itself as a "code page": the bytes are the text, lone surrogates aside, which
// UTF-8 proper cannot hold.
std::optional<std::string> ToUtf8CodePage(std::string_view utf8) {
  const std::wstring wide = Wide(utf8);
  for (size_t i = 0; i < wide.size(); ++i) {
    const wchar_t u = wide[i];
    if (u >= 0xDC00 && u <= 0xDFFF) return std::nullopt;
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 == wide.size() || wide[i + 1] < 0xDC00 || wide[i + 1] > 0xDFFF) return std::nullopt;
      ++i;
    }
  }
  std::string out = Utf8(wide);
  if (out != utf8) return std::nullopt;  // bytes that were not UTF-8
  return out;
}

}  // namespace

unsigned SystemCodePage() { return GetACP(); }

std::string FromCodePage(std::string_view bytes, unsigned codePage) {
  if (bytes.empty()) return {};
  if (codePage == kUtf8CodePage) return Utf8(Wide(bytes));
  const int n = MultiByteToWideChar(codePage, 0, bytes.data(), Length(bytes.size()), nullptr, 0);
  if (n <= 0) return Utf8(std::wstring(bytes.size(), L'\xFFFD'));
  std::wstring wide(n, L'\0');
  MultiByteToWideChar(codePage, 0, bytes.data(), Length(bytes.size()), wide.data(), n);
  return Utf8(wide);
}

std::optional<std::string> ToCodePage(std::string_view utf8, unsigned codePage) {
  if (utf8.empty()) return std::string();
  if (codePage == kUtf8CodePage) return ToUtf8CodePage(utf8);
  const std::wstring wide = Wide(utf8);
  // Bytes that were not UTF-8 came through as U+FFFD, which no ANSI code page writes.
  if (Utf8(wide) != utf8) return std::nullopt;
  BOOL usedDefault = FALSE;
  const int n = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(),
                                    Length(wide.size()), nullptr, 0, nullptr, &usedDefault);
  if (n <= 0 || usedDefault) return std::nullopt;
  std::string out(n, '\0');
  WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), Length(wide.size()), out.data(),
                      n, nullptr, &usedDefault);
  if (usedDefault) return std::nullopt;
  return out;
}

}  // namespace text
