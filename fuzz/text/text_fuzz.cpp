// UTF-8 <-> UTF-16 and the code pages over any input: no sanitizer report, and what the
// program keeps goes both ways unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "text/code_page.h"
#include "text/utf8.h"

namespace {
void Check(bool ok) {
  if (!ok) abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // The bytes as UTF-8: what is read comes out as text that goes both ways.
  const std::u16string wide = text::Utf16(bytes);
  const std::string clean = text::Utf8(wide);
  Check(text::Utf16(clean) == wide);

  // The bytes as UTF-16 units, as Windows may give them (lone surrogates too).
  std::u16string units(size / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  Check(text::Utf16(text::Utf8(units)) == units);

  // The bytes in each code page, and back when every character has a form there.
  for (unsigned page : {text::kGbk, text::kShiftJis, text::kWestern, text::kUtf8CodePage}) {
    const std::string read = text::FromCodePage(bytes, page);
    Check(text::Utf8(text::Utf16(read)) == read);
    if (const auto written = text::ToCodePage(read, page))
      Check(text::FromCodePage(*written, page) == read);
    text::ToCodePage(bytes, page);
  }
  return 0;
}
