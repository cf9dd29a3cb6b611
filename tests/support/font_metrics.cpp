/*
 * Loads one glyph in unscaled font units and divides its metrics by the em size; a library, face
 * or glyph that fails to load leaves the zeroed defaults.
 */
#include "tests/support/font_metrics.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace vt::test {

GlyphDesign ReadGlyphDesign(const char* fontFile, char32_t ch, bool byIndex) {
  GlyphDesign d;
  FT_Library lib;
  if (FT_Init_FreeType(&lib)) return d;
  FT_Face f;
  if (!FT_New_Face(lib, fontFile, 0, &f)) {
    // A double, so integer units divide as fractions: 1024 of 2048 gives 0.5.
    const double em = f->units_per_EM;
    const FT_UInt index = byIndex ? FT_UInt(ch) : FT_Get_Char_Index(f, ch);
    if (!FT_Load_Glyph(f, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP)) {
      FT_BBox b;
      FT_Outline_Get_CBox(&f->glyph->outline, &b);
      d = {f->glyph->metrics.horiAdvance / em, b.xMin / em, b.yMin / em, b.xMax / em, b.yMax / em,
           f->glyph->outline.n_contours};
    }
    FT_Done_Face(f);
  }
  FT_Done_FreeType(lib);
  return d;
}

}  // namespace vt::test
