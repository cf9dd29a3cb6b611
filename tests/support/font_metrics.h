// Glyph design metrics read straight from a font file with FreeType, so
// that tests of the glyph lists compare against the font, not against the
// builder.
#pragma once

namespace vt::test {

// The stand-in font files the program's faces resolve to.
inline constexpr const char* kDisplayFontFile =
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";
inline constexpr const char* kLabelFontFile = "/usr/share/wine/fonts/tahoma.ttf";
inline constexpr const char* kConsoleFontFile =
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// In em units; the control box of the outline.
struct GlyphDesign {
  double advance = 0;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  int contours = 0;
};

// The glyph of a Unicode character (0 for the missing glyph index 0 when
// `byIndex` is set).
GlyphDesign ReadGlyphDesign(const char* fontFile, char32_t ch, bool byIndex = false);

}  // namespace vt::test
