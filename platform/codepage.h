// The program's texts are single-byte Windows-1252; the window system
// speaks UTF-8. These convert at that border (captions, message boxes,
// typed characters, the clipboard).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// The Unicode code point of a Windows-1252 byte (the five unassigned bytes
// 0x81, 0x8D, 0x8F, 0x90, 0x9D map to the same-numbered control points).
uint32_t Cp1252ToCodePoint(unsigned char c);
// The Windows-1252 byte of a code point; -1 when it has none.
int CodePointToCp1252(uint32_t cp);

std::string Cp1252ToUtf8(std::string_view text);

// A code point appended as its UTF-8 bytes (one to four).
void AppendUtf8(std::string& out, uint32_t cp);
// The code point of the well-formed UTF-8 sequence at `at` and its length
// in bytes; size 0 when there is none there (a bad lead or continuation
// byte, a cut sequence, an overlong form, a surrogate, past U+10FFFF).
struct Utf8Char {
  uint32_t cp = 0;
  size_t size = 0;
};
Utf8Char Utf8CharAt(std::string_view text, size_t at);
// Characters without a Windows-1252 byte (and broken UTF-8) become
// `unknown`; unknown = 0 drops them.
std::string Utf8ToCp1252(std::string_view text, char unknown = '?');

// The length of the well-formed UTF-8 sequence of two to four bytes that
// starts at `at`, else 0. In the program's Windows-1252 texts a letter
// followed by the bytes of such a sequence hardly occurs, so a sequence
// marks text in UTF-8: names from a POSIX file system.
size_t Utf8SequenceAt(std::string_view text, size_t at);
// A name from the file system as Windows-1252 text, for the screen: each
// UTF-8 sequence (Utf8SequenceAt) becomes its Windows-1252 letter, or
// `unknown` when it has none; every other byte is Windows-1252 already (a
// Windows name, the program's own texts) and stays.
std::string FileNameToCp1252(std::string_view name, char unknown = '?');

// A Windows-1252 letter with a diacritic, or a ligature, in plain letters
// ("\xF6" o, "\xC9" E, "\xDF" ss, "\xC6" AE): for a text drawn with a
// font that lacks the letter. Empty for any other byte.
std::string_view PlainLetters(unsigned char c);

}  // namespace plat
