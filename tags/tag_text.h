// Where the text of tags meets the program's text. TagLib holds text as Unicode and the
// program as UTF-8; every conversion between the two is made here and nowhere else.
#pragma once
#include <string>

namespace TagLib {
class String;
}

namespace tags {

// The text as UTF-8, every character kept.
std::string ToProgramText(const TagLib::String& s);

// Makes TagLib read the fields that claim Latin-1 (ID3v1, ID3v2 frames marked
// ISO-8859-1) and RIFF INFO chunks by the rule of tags/eight_bit_text.h. TagLib keeps
// these readers in globals: called before the first file is read, once, on one thread.
void InstallEightBitReaders();

}  // namespace tags
