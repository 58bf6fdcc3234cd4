// The code pages through the C library's iconv, so the portable code that reads and
// writes them runs natively under the sanitizers and the fuzzers with the tables the
// program meets on Windows.
#include <errno.h>
#include <iconv.h>

#include <atomic>
#include <string>

#include "text/code_page.h"
#include "text/utf8.h"

namespace text {

namespace {

std::atomic<unsigned> g_systemCodePage{kGbk};

std::string IconvName(unsigned codePage) {
  if (codePage == kSystemCodePage) codePage = SystemCodePage();
  return "CP" + std::to_string(codePage);
}

// One conversion descriptor for the call; iconv's descriptors hold state, so none is shared.
class Converter {
 public:
  Converter(const std::string& to, const std::string& from)
      : cd_(iconv_open(to.c_str(), from.c_str())) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much as it can; returns false at a sequence it cannot, with `in` there.
  bool run(const char*& in, size_t& inLeft, std::string& out) {
    char buffer[256];
    while (inLeft > 0) {
      char* to = buffer;
      size_t toLeft = sizeof buffer;
      char* from = const_cast<char*>(in);
      const size_t r = iconv(cd_, &from, &inLeft, &to, &toLeft);
      const int error = errno;
      in = from;
      out.append(buffer, to);
      if (r == static_cast<size_t>(-1) && error != E2BIG) return false;
    }
    return true;
  }

  // Writes out what the conversion still holds back: 1258 keeps a base letter until it
  // knows whether a combining mark follows, and without this the text's last letter is lost.
  void flush(std::string& out) {
    char buffer[64];
    char* to = buffer;
    size_t toLeft = sizeof buffer;
    iconv(cd_, nullptr, nullptr, &to, &toLeft);
    out.append(buffer, to);
  }

 private:
  iconv_t cd_;
};

// Bytes Windows' 1252 maps to the C1 controls of the same number, where iconv's table has
// nothing.
bool IsWesternHole(unsigned char c) {
  return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

}  // namespace

unsigned SystemCodePage() { return g_systemCodePage.load(std::memory_order_relaxed); }
void SetSystemCodePage(unsigned codePage) {
  g_systemCodePage.store(codePage == kSystemCodePage ? kGbk : codePage, std::memory_order_relaxed);
}

std::string FromCodePage(std::string_view bytes, unsigned codePage) {
  if (codePage == kSystemCodePage) codePage = SystemCodePage();
  if (codePage == kUtf8CodePage) return Utf8(Utf16(bytes));
  Converter converter("UTF-8", IconvName(codePage));
  if (!converter.ok()) return Utf8(std::u16string(bytes.size(), u'\xFFFD'));
  std::string out;
  out.reserve(bytes.size() * 3 / 2);
  const char* in = bytes.data();
  size_t left = bytes.size();
  while (!converter.run(in, left, out)) {
    // A byte the table does not define, or a pair cut at the end: one replacement and on.
    const auto c = static_cast<unsigned char>(*in);
    if (codePage == kWestern && IsWesternHole(c))
      out += Utf8(std::u16string(1, static_cast<char16_t>(c)));
    else
      out += "\xEF\xBF\xBD";
    ++in;
    --left;
  }
  converter.flush(out);
  return out;
}

std::optional<std::string> ToCodePage(std::string_view utf8, unsigned codePage) {
  if (codePage == kSystemCodePage) codePage = SystemCodePage();
  // What is not strict UTF-8 (a lone surrogate, bytes that are not UTF-8) has no form in
  // any code page; iconv refuses it too, but its refusal is not relied on.
  if (Utf8(Utf16(utf8)) != utf8) return std::nullopt;
  if (codePage == kUtf8CodePage) {
    for (size_t i = 0; i + 1 < utf8.size(); ++i)
      if (static_cast<unsigned char>(utf8[i]) == 0xED &&
          static_cast<unsigned char>(utf8[i + 1]) >= 0xA0)
        return std::nullopt;
    return std::string(utf8);
  }
  Converter converter(IconvName(codePage), "UTF-8");
  if (!converter.ok()) return std::nullopt;
  std::string out;
  out.reserve(utf8.size());
  const char* in = utf8.data();
  size_t left = utf8.size();
  while (!converter.run(in, left, out)) {
    // Windows writes the C1 controls back as the bytes it read them from.
    if (codePage == kWestern && left >= 2 && static_cast<unsigned char>(in[0]) == 0xC2 &&
        IsWesternHole(static_cast<unsigned char>(in[1]))) {
      out.push_back(in[1]);
      in += 2;
      left -= 2;
      continue;
    }
    return std::nullopt;
  }
  converter.flush(out);
  return out;
}

}  // namespace text
