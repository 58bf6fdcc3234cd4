// Text in an ANSI code page, where a file or a message is in one: files the program wrote
// in the system's code page and older copies still read, imported playlists without a
// byte-order mark, 8-bit tag fields, the settings file. Everything else is UTF-8 inside
// the program (text/utf8.h) and UTF-16 at Win32's W functions.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace text {

// Windows' numbers: 0 is the system's own (CP_ACP).
inline constexpr unsigned kSystemCodePage = 0;
inline constexpr unsigned kGbk = 936;
inline constexpr unsigned kShiftJis = 932;
inline constexpr unsigned kWestern = 1252;
inline constexpr unsigned kUtf8CodePage = 65001;

// The system's ANSI code page: GetACP() on Windows. Elsewhere 936, the systems the program
// was made for, until a test sets another.
unsigned SystemCodePage();
#ifndef _WIN32
void SetSystemCodePage(unsigned codePage);
#endif

// The bytes read in the code page, as UTF-8. A byte or a pair the code page does not
// define becomes a replacement character; nothing is dropped, embedded NULs stay.
std::string FromCodePage(std::string_view bytes, unsigned codePage);

// The UTF-8 text written in the code page, or nullopt when any character of it has no
// exact form there (no best-fit look-alikes, no "?"), a lone surrogate or bytes that are
// not UTF-8 included: the caller then keeps the text another way.
std::optional<std::string> ToCodePage(std::string_view utf8, unsigned codePage);

// The same where the text must go in the code page whatever it holds: each character
// without an exact form becomes "?".
std::string ToCodePageOrQuestionMarks(std::string_view utf8, unsigned codePage);

}  // namespace text

namespace text {

// The program's own texts (the settings file's keys and values, the names of its own files)
// were handed to the system as GBK bytes on every system, and the system read those bytes
// in its own code page. These give the text the system made of them, so files written that
// way are found and read as before; on 936 both are the identity.
std::string OwnTextAsSystemSawIt(std::string_view utf8);

// The settings file's keys and the player's own values, as the wide profile functions are
// given them, so that each is stored apart from every other and reads back as itself:
// - the text the system makes of the GBK bytes, where the system writes that text and reads
//   it back unchanged: the file then holds what earlier copies' ANSI calls left there (the
//   GBK bytes themselves on 936 and 1252; on 932 a last byte that is a lone lead byte, as in
//   "否", is read as the code page's default character both times);
// - else the text itself, where the system holds it (65001 reads GBK pairs as replacement
//   characters, which would make "是" and "否" one value and two keys one key);
// - else the text with each character the system cannot hold written as \uXXXX.
std::string OwnTextAsStored(std::string_view utf8);
// The way back for a value shown as it is (a play mode the player does not know): the own
// text whose stored form `stored` is, where that can be told, else `stored` itself. Values
// the player compares are compared by their stored forms, never through this.
std::string OwnTextFromStored(std::string_view stored);

}  // namespace text
