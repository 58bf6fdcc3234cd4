// Where the text of tags meets the program's text. TagLib holds text as Unicode; the
// program's texts are byte strings in the system's ANSI code page, so every conversion
// between the two is made here and nowhere else.
#pragma once
#include <string>

namespace TagLib {
class String;
}

namespace tags {

// The text in the system's code page; a character the code page lacks becomes "?".
std::string ToSystemText(const TagLib::String& s);

// Makes TagLib read the fields that claim Latin-1 (ID3v1, ID3v2 frames marked
// ISO-8859-1) and RIFF INFO chunks by the rule of tags/eight_bit_text.h. TagLib keeps
// these readers in globals: called before the first file is read, once, on one thread.
void InstallEightBitReaders();

}  // namespace tags
