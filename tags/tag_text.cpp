#include "tags/tag_text.h"

#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/tstring.h>

#include <string_view>

#include "tags/eight_bit_text.h"
#include "text/code_page.h"
#include "text/lead_bytes.h"

namespace tags {

namespace {

TagLib::String FromCodePage(std::string_view bytes, unsigned codePage) {
  if (bytes.empty()) return TagLib::String();
  return TagLib::String(text::FromCodePage(bytes, codePage), TagLib::String::UTF8);
}

// The field's bytes up to the first zero byte, as TagLib's own Latin-1 reading takes them.
std::string_view UpToZero(const TagLib::ByteVector& data) {
  std::string_view bytes(data.data(), data.size());
  size_t zero = bytes.find('\0');
  return zero == std::string_view::npos ? bytes : bytes.substr(0, zero);
}

TagLib::String ReadEightBit(std::string_view bytes) {
  return ReadEightBitField(bytes, text::AnsiLeadBytes()) == EightBitReading::CodePage
             ? FromCodePage(bytes, text::kSystemCodePage)
             : FromCodePage(bytes, text::kWestern);
}

bool IsUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80                   ? 1
                 : (c >= 0xC2 && c <= 0xDF) ? 2
                 : (c >= 0xE0 && c <= 0xEF) ? 3
                 : (c >= 0xF0 && c <= 0xF4) ? 4
                                            : 0;
    if (len == 0 || i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += len;
  }
  return true;
}

class Id3v1Reader : public TagLib::ID3v1::StringHandler {
 public:
  TagLib::String parse(const TagLib::ByteVector& data) const override {
    return ReadEightBit(UpToZero(data)).stripWhiteSpace();
  }
};

class Id3v2Latin1Reader : public TagLib::ID3v2::Latin1StringHandler {
 public:
  TagLib::String parse(const TagLib::ByteVector& data) const override {
    return ReadEightBit(UpToZero(data));
  }
};

// TagLib reads INFO chunks as UTF-8; text that is no valid UTF-8 was written in some
// system's code page, as 8-bit ID3 fields are.
class RiffInfoReader : public TagLib::RIFF::Info::StringHandler {
 public:
  TagLib::String parse(const TagLib::ByteVector& data) const override {
    std::string_view bytes = UpToZero(data);
    if (IsUtf8(bytes)) return TagLib::String(std::string(bytes), TagLib::String::UTF8);
    return ReadEightBit(bytes);
  }
};

}  // namespace

std::string ToProgramText(const TagLib::String& s) { return s.to8Bit(true); }

void InstallEightBitReaders() {
  // TagLib keeps the pointers for the rest of the run. Never destroyed: a read on a worker
  // thread may still be under way while the program ends.
  TagLib::ID3v1::Tag::setStringHandler(new Id3v1Reader);
  TagLib::ID3v2::Tag::setLatin1StringHandler(new Id3v2Latin1Reader);
  TagLib::RIFF::Info::Tag::setStringHandler(new RiffInfoReader);
}

}  // namespace tags
