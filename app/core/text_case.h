// Upper and lower case of a text read from a file a user may have written
// with any editor. The program's texts are Windows-1252, changed byte by
// byte; a text that is valid UTF-8 (a Linux editor's) is changed character
// by character instead, so that no multi-byte sequence is split into bytes
// that are letters of neither.
#pragma once

#include <string>
#include <string_view>

// True when the text holds at least one multi-byte UTF-8 sequence and every
// byte from 0x80 up belongs to a well-formed one (no overlong form, no
// surrogate, nothing past U+10FFFF). A Windows-1252 text with letters
// hardly ever is: its accented letter would have to be followed by the
// right number of bytes from 0x80-0xBF.
bool IsUtf8Text(std::string_view text);

// The text in lower and in upper case. Windows-1252 text: as
// plat::LowerCp1252 / plat::UpperCp1252 do it. UTF-8 text (IsUtf8Text):
// ASCII letters, the letters Windows-1252 has (accented Latin letters, OE,
// S and Z caron, Y diaeresis), and the basic Greek and Cyrillic letters
// change; every other character stays as it is, and the result is valid
// UTF-8 again.
std::string LowerCaseText(std::string_view text);
std::string UpperCaseText(std::string_view text);
