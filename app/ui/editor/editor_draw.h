// Drawing the full-screen text editor over the instructor pages.
#pragma once

#include <array>
#include <string>
#include <string_view>

// One frame of the editor: panel, title, numbered lines in their colours,
// cursor, selection, scroll bar, find box and save question; also maps the
// pointer to EditMouseLine/EditMouseCol. Called in the overlay frame; it
// leaves the panel's translation applied to the model-view matrix.
void glEditProc();

// The editor's text: at most 100 characters of text from (x, y) in the
// current frame, glyphs of size `size`, filled (lists 21300 + code) then
// traced (lists 21800 + code).
void glTextE(std::string_view text, float x, float y, double size);

// The first occurrence of word in line (case as written) put in capitals.
void MakeUpper(std::string& line, std::string_view word);

// The colour of a line by the editor's keyword rules (later rules win); a
// "scenario " line is also rewritten (dashes to 100 characters, the word in
// capitals).
using EditColour = std::array<float, 3>;
EditColour EditLineColour(std::string& s);
