// A file's tags read from memory as the player reads them from disk, over any bytes: the
// same input is read under the name of every kind of file the player plays and under a
// name TagLib does not know (a real file's mutations mostly exercise its own kind; the
// others must turn it down, or find it by its content, safely). The 8-bit fields go
// through the rule that picks GBK or Latin-1, and the title and artist become a row's name,
// which must be one clean line of the playlist file: never empty, no line break or zero
// byte, no longer than two tidied fields and their separator.
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/tbytevector.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "tags/eight_bit_text.h"
#include "tags/song_name.h"
#include "tags/tag_file.h"
#include "text/code_page.h"
#include "text/lead_bytes.h"

namespace {

// The fields that claim Latin-1, read by the rule as a Chinese system reads them.
TagLib::String ReadEightBit(const TagLib::ByteVector& data) {
  std::string_view bytes(data.data(), data.size());
  bytes = bytes.substr(0, bytes.find('\0'));
  const unsigned codePage =
      tags::ReadEightBitField(bytes, text::kGbkLeadBytes) == tags::EightBitReading::CodePage
          ? text::kGbk
          : text::kWestern;
  return TagLib::String(text::FromCodePage(bytes, codePage), TagLib::String::UTF8);
}

class Id3v1Reader : public TagLib::ID3v1::StringHandler {
 public:
  TagLib::String parse(const TagLib::ByteVector& data) const override {
    return ReadEightBit(data).stripWhiteSpace();
  }
};
class Id3v2Reader : public TagLib::ID3v2::Latin1StringHandler {
 public:
  TagLib::String parse(const TagLib::ByteVector& data) const override { return ReadEightBit(data); }
};
class InfoReader : public TagLib::RIFF::Info::StringHandler {
 public:
  TagLib::String parse(const TagLib::ByteVector& data) const override { return ReadEightBit(data); }
};

constexpr const char* kNames[] = {"a.mp3", "a.ogg", "a.flac", "a.mpc", "a.wv",  "a.opus",
                                  "a.tta", "a.m4a", "a.wma",  "a.aif", "a.wav", "a.ape",
                                  "a.mod", "a.s3m", "a.it",   "a.xm",  "a.oga"};

// The program's text on a Chinese system: what GBK cannot hold is dropped from the field.
std::string SystemText(const TagLib::String& s) {
  std::optional<std::string> gbk = text::ToCodePage(s.to8Bit(true), text::kGbk);
  return gbk ? *gbk : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool installed = [] {
    TagLib::ID3v1::Tag::setStringHandler(new Id3v1Reader);
    TagLib::ID3v2::Tag::setLatin1StringHandler(new Id3v2Reader);
    TagLib::RIFF::Info::Tag::setStringHandler(new InfoReader);
    return true;
  }();
  (void)installed;
  const TagLib::ByteVector bytes(reinterpret_cast<const char*>(data),
                                 static_cast<unsigned int>(size));
  for (const char* fileName : kNames) {
    const tags::TagStrings strings = tags::ReadTagStrings(bytes, fileName);
    const std::string name =
        tags::SongName(SystemText(strings.title), SystemText(strings.artist), fileName);
    if (name.empty() || name.size() > 2 * tags::kMaxTagTextBytes + 3 ||
        name.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
      std::abort();
  }
  return 0;
}
