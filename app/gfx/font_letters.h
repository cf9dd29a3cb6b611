// Names read from the user's files (positions, CONTROL and FAIL items, file
// and folder paths) as the outline fonts can draw them. The fonts draw
// Windows-1252 codes 32 to 201 (fonts.h); a name may be UTF-8 (a Linux
// editor's, the file system's) and may hold letters above 201. The status
// line, the option lists and the page buttons all show names this way, so
// a name reads the same wherever it is shown.
#pragma once

#include <string>
#include <string_view>

// Windows-1252 text with every byte that has no glyph in its plain letters
// ("\xF6" as "o", "\xDF" as "ss", plat::PlainLetters), any other such byte
// (a control code, the multiplication sign) as "?", so that nothing of a
// name is silently left out.
std::string GlyphLetters(std::string_view text);

// A name as it is drawn: its UTF-8 letters as their Windows-1252 letters
// ("?" for those Windows-1252 lacks, plat::FileNameToCp1252), then
// GlyphLetters. A name the fonts draw as it is comes back unchanged.
std::string ShownName(std::string_view name);

// False when ShownName leaves the name as it is for sure: every byte is
// ASCII with a glyph (the program's own texts, most names).
bool NeedsShownName(std::string_view name);
