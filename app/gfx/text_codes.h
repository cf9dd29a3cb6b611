// Helpers shared by the text procedures: the blank test, filling and
// calling the TextCodes buffer, the colour codes and the text trace.
#pragma once

#include <string_view>

namespace gfx_text {

// Empty or blanks only (blanks are the space character).
bool IsBlank(std::string_view text);
// Puts the text's bytes into TextCodes elements 1..n and returns n; a text
// longer than the buffer is cut to fit.
int FillTextCodes(std::string_view text);
// glCallLists over TextCodes elements 1..n under the current list base.
void CallTextCodes(int n);

// Sets the colour for a caption colour code; lightGreyFor8 for glColText.
void ApplyColourCode(double code, bool lightGreyFor8);

// Records the text in TextTraceLog when TextTraceOn: call it with the
// glyphs' frame current (origin at the first glyph, one unit = one em).
// x, y: where the text starts in the caller's frame; size: the em given.
void TraceText(const char* proc, std::string_view text, int offset, double x, double y,
               double size);

}  // namespace gfx_text
