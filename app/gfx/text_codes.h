// Helpers shared by the text procedures: the blank test, filling and
// calling the TextCodes buffer, the colour codes and the text trace.
#pragma once

#include <GL/gl.h>

#include <string_view>

#include "app/gfx/colors_matrix.h"

namespace gfx_text {

// Empty or blanks only (blanks are the space character).
bool IsBlank(std::string_view text);
// Puts the text's bytes into TextCodes elements 1..n and returns n; a text
// longer than the buffer is cut to fit.
int FillTextCodes(std::string_view text);
// glCallLists over TextCodes elements 1..n under the current list base.
void CallTextCodes(int n);

// One pass of the text's codes (after FillTextCodes) through the lists from
// `base` (1000 filled glyphs, 2000 their outlines, ...), in a matrix level of
// its own that `place` sets up (scale, rotation; a trace entry, when one is
// wanted, is recorded there too, under the glyphs' frame). The procedures
// draw their smoothing passes (FontSmooth 1 and 2) as further passes.
template <class Place>
void CodesPass(int n, unsigned base, Place&& place) {
  PushMatrix();
  place();
  glListBase(base);
  CallTextCodes(n);
  PopMatrix();
}

// Sets the colour for a caption colour code; lightGreyFor8 for glColText.
void ApplyColourCode(double code, bool lightGreyFor8);

// Records the text in TextTraceLog when TextTraceOn: call it with the
// glyphs' frame current (origin at the first glyph, one unit = one em).
// x, y: where the text starts in the caller's frame; size: the em given;
// drawnEm: the em drawn, as a share of size.
void TraceText(const char* proc, std::string_view text, int offset, double x, double y,
               double size, double drawnEm = 1);

}  // namespace gfx_text
