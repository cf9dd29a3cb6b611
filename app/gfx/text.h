// Text drawing with the outline-font glyph lists.
//
// Glyph list sets (built at start-up by fonts.h): code c of the display
// font is list 1000 + c (filled) and 2000 + c (outline), the console font
// 41000/42000, the label font 16000/17000, for c = 32..201. A list draws
// its glyph one em high on the baseline at the current origin and then
// moves the origin by the glyph's advance, so the lists of a text called in
// a row lay it out. A code without a list draws nothing and does not
// advance.
//
// Texts are Windows-1252 byte strings. Each procedure hands its text to
// OpenGL through the shared TextCodes buffer; a text longer than its 400
// codes is cut to 400 characters (and then placed as that text). None of
// them changes the caller's text unless stated. Settings.FontSmooth adds
// the smoothing passes described per procedure; the matrix depth is always
// left as found. With TextTraceOn each drawn text is recorded in
// TextTraceLog.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/gfx/gfx_state.h"

// While in scope, the texts drawn are a scale's, moving through their
// instrument's window (tape and ladder labels, rolling digits): the text
// trace marks them so.
class ScaleTexts {
 public:
  ScaleTexts() : kept_(TextTraceScale) { TextTraceScale = true; }
  ~ScaleTexts() { TextTraceScale = kept_; }
  ScaleTexts(const ScaleTexts&) = delete;
  ScaleTexts& operator=(const ScaleTexts&) = delete;

 private:
  bool kept_;
};

// ---- Text from a point and centred text ------------------------------------

// Writes the text starting at (x, y) of the current frame with an em of
// `size` units, in the current colour. A number is drawn in its plain text
// form ("3" for 3.0). Blank or empty: nothing at all happens. Leaves the
// list base 0 and the line width 0.1 (smoothing 2) or 1 (smoothing 1).
void glgText(std::string_view text, float x, float y, double unused, double size);
void glgText(double number, float x, float y, double unused, double size);
// glgText in a condensed face: the glyphs as tall as at `size`, `narrow`
// (0 < narrow <= 1) times as wide, for a text that must keep the height of
// the texts beside it in a room too narrow for it.
void glgTextNarrow(std::string_view text, float x, float y, double size, double narrow);

// glgText's twin in the console font; with outlineOnly set only the
// smoothing pass draws (nothing with smoothing 0).
void gllText(std::string_view text, float x, float y, double unused, double size,
             int16_t outlineOnly);

// Writes the text roughly centred on (x, y), without metrics: n characters
// are taken as n * size / 2.3 wide and the baseline lies size / 3.5 below
// y. Leaves the list base 0, the line width 0.2 (smoothing 2) or 1
// (smoothing 1), and polls the GL error once.
void glTextCenter(std::string_view text, float x, float y, double unused, double size);
void glTextCenter(double number, float x, float y, double unused, double size);

// ---- Measured text -----------------------------------------------------------

// The width of a text in the display font, in ems, from the glyph advances
// measured when the font was built (0 before that).
double TextWidthEm(std::string_view text);
// The largest em, at most `size`, at which the text is no wider than
// `width` units.
double FitSize(std::string_view text, double width, double size);

// The entry cursor under the place of the next character: a dash right
// after `text` as glTextCenter places `text` plus one blank centred on x,
// on glTextCenter's baseline for y (the dash is drawn with glgText).
void glCursorDash(std::string_view text, float x, float y, double size);

// ---- Map labels --------------------------------------------------------------

// Label at a map position (degrees; map units are minutes of arc), sized
// and turned by the map's text transform list 6. scale 0 and angle 0 mean
// none. Smoothing 1 adds grey outlines 0.3 wide. Leaves the list base 1000
// or 2000.
void glRotText(std::string_view text, double lat, double lon, int16_t scale, int16_t unused,
               double angle);

// The first character of `first` and of `second` (which may be empty),
// white, starting 67 units from the origin in the direction `angle`
// (degrees, 0 up, clockwise), tops away from the origin. Smoothing 1 adds
// black outlines. An empty `first` draws nothing and throws StepFailed
// before any drawing state changes.
void glPairText(std::string_view first, std::string_view second, double angle, double scale);

// Text at the map centre through transform list 9 (no caller). The two
// factors are multiplied by the drawable width / 800 and height / 600 and
// take no further part.
void glMapText(std::string_view text, double& widthFactor, double& heightFactor);

// Text at a zoom-scaled offset through transform list 16 (no caller); a
// and b are rescaled in the caller's variables first.
void glZoomOffsetText(std::string_view text, double& a, double& b);
void glZoomText(std::string_view text, double& a, double& b);

// ---- Captions with colour codes ------------------------------------------------
// Colour codes: below 0 green; 1 green; 2 red; 3 yellow; 4 amber; 5 red or
// light grey by the blink phase; 7 a yellow ramping up within each second
// of the time of day; 8 light grey (glColText only); others keep the
// current colour.

// Caption in the display font at 0.95 * size, stretched vertically by
// aspect (0 is taken as 1 and written back). A caption found, ignoring
// case, anywhere inside the InhibitMenus setting is emptied in the
// caller's variable and not drawn. Smoothing 2 draws a second fill 0.05
// right and up; smoothing 1 outlines (dark grey for code 10). Leaves light
// grey set.
void glColText(std::string& text, double x, double y, double size, double code, float& aspect);
// The same with an aspect given as a value (nothing to write back)...
void glColText(std::string& text, double x, double y, double size, double code, float&& aspect = 1);
// ...and for a caption held in no variable (a literal or a temporary).
void glColText(std::string_view text, double x, double y, double size, double code,
               float aspect = 1);

// Help row in the label font: "$" switches to yellow and is not drawn (no
// room taken); each blank switches back to light grey. Leaves light grey.
void glMarkText(std::string_view text, double x, double y, double size, double code);

// Caption shifted left by twice its visible length (no caller); "@" and
// "^" are drawn but not counted. Leaves the code's colour.
void glMidText(std::string_view text, double x, double y, double size, double code);

// Caption placed in an 8-character field, or a 10-character one when wide
// (which also shrinks the caller's size by 0.5). No caller. Leaves light
// grey.
void glFieldText(std::string_view text, double x, double y, double& size, double code,
                 int16_t wide);
