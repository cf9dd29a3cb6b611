// Upper and lower case of a text read from a file a user may have written
// with any editor: the one case change of every file the program reads.
// The coding is decided line by line, as users on Windows and on Linux
// edit the same files: a line that holds a well-formed multi-byte UTF-8
// letter is UTF-8 (a Linux editor's) and is changed character by
// character, so that no multi-byte sequence is split into bytes that are
// letters of neither; any other line is Windows-1252 (a Windows editor's,
// and the program's own texts) and is changed byte by byte as always.
// ASCII text is the same in both.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// True when the text holds at least one multi-byte UTF-8 sequence and every
// byte from 0x80 up belongs to a well-formed one (no overlong form, no
// surrogate, nothing past U+10FFFF). A Windows-1252 text with letters
// hardly ever is: its accented letter would have to be followed by the
// right number of bytes from 0x80-0xBF.
bool IsUtf8Text(std::string_view text);

// The bytes at the end of a UTF-8 text that begin a letter and stop before
// its end (1 to 3 bytes: a lead byte and fewer continuation bytes than it
// announces), as a file cut inside its last letter leaves them; 0 when the
// text does not end so or the part before them is no UTF-8 text
// (IsUtf8Text). Read as Windows-1252 such a line would turn every UTF-8
// letter before the cut into two others ("\xC3\xA4" a-umlaut into "\xC3"
// "\xA4"), so the readers leave it out and name it. A cut that leaves no
// whole UTF-8 letter before it cannot be told from a Windows-1252 letter
// ("Caf\xE9" is "Cafe" with an acute in Windows-1252) and is read as one.
size_t Utf8CutTail(std::string_view text);

// The text in lower and in upper case. Windows-1252 text: as
// plat::LowerCp1252 / plat::UpperCp1252 do it. UTF-8 text (IsUtf8Text):
// ASCII letters, the letters Windows-1252 has (accented Latin letters, OE,
// S and Z caron, Y diaeresis), and the basic Greek and Cyrillic letters
// change; every other character stays as it is, and the result is valid
// UTF-8 again. A UTF-8 text cut inside its last letter (Utf8CutTail) is
// changed as UTF-8 without the cut bytes: the letter is lost either way,
// the letters before it are kept.
std::string LowerCaseText(std::string_view text);
std::string UpperCaseText(std::string_view text);
