// Outline fonts as OpenGL display lists, in place of the Windows outline
// font call: one list per character code, the glyph drawn flat in z = 0
// with the font's em as one unit, the origin on the baseline at the current
// point, and ending with a translation by the glyph's advance, so that
// calling the lists of a text one after another lays it out. The lists
// change no other state (colour, width, polygon mode, matrices).
//
// Codes are Windows-1252 bytes. Undefined codes and characters the font
// lacks get the font's "missing glyph" with its advance, so every list of
// the range exists. Requires the GL context to be current.
#pragma once

#include <string>
#include <string_view>

namespace plat {

enum class GlyphFormat {
  kPolygons,  // filled: the tessellator's triangles
  kLines,     // outline: one closed line per contour
};

struct FontBuildResult {
  bool ok = false;        // the lists were built
  std::string file;       // font file used
  bool fellBack = false;  // the face asked for could not be had
  std::string error;      // why nothing was built (ok false)
  int tessErrors = 0;     // glyphs the tessellator could not fill whole
};

// Compiles lists listBase + i for the codes first + i, i = 0..count-1 (codes
// 0..255). deviation is the largest distance in em units between a curve
// and its chords, at least one design unit (0 asks for the finest).
FontBuildResult UseFontOutlines(std::string_view face, int first, int count, unsigned listBase,
                                double deviation, GlyphFormat format);

// The font file a face name resolves to: the private font files registered
// below first, then our substitutes ("Tahoma", "Lucida Console", "duvad",
// "courier new"), then any installed font of that family. A face that none
// of these supply falls back to the display font (fellBack set). Empty when
// not even the display font is there.
// On Windows: the installed TrueType family of that name (the registered
// files are installed ones for this process), as the system spells it; no
// substitutes; a missing face falls back to the display font, then Tahoma,
// Arial, then the first TrueType family by name.
std::string ResolveFontFile(std::string_view face, bool* fellBack);

// Makes a font file available to this process under its family name (the
// private display font shipped beside the program). False when it is not a
// readable font. On Windows the file stays open until ResetOutlineFonts.
bool RegisterFontFile(const std::string& path);

// Drops the registered files and the open faces (tests).
void ResetOutlineFonts();

}  // namespace plat
