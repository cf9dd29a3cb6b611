// glgText, gllText and glTextCenter: the text primitives over the display
// and console fonts' glyph lists.
#include "app/gfx/text.h"

#include <GL/gl.h>

#include "app/core/convert.h"
#include "app/core/settings_state.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/text_codes.h"
#include "app/core/trig.h"
#include "app/gfx/gl_check.h"

using gfx_text::CallTextCodes;
using gfx_text::FillTextCodes;
using gfx_text::IsBlank;
using gfx_text::TraceText;

namespace {

// glCallLists adds the base to each code byte, so code 65 calls list 1065 filled and list 2065
// outlined.
constexpr GLuint kFillBase = 1000, kOutlineBase = 2000;
constexpr GLuint kConsoleFillBase = 41000, kConsoleOutlineBase = 42000;

// Translates before scaling, so x and y stay in the caller's units while the glyphs after it are
// drawn with one unit to the em, the frame TraceText expects.
void Place(float x, float y, double size) {
  glTranslatef(x, y, 0);
  // z scale 0 flattens the glyphs onto the plane of the text.
  glScalef(static_cast<float>(size), static_cast<float>(size), 0);
}

// Draws the filled glyphs from `fill` (unless skipped) and the smoothing
// pass: polygon edges of the filled lists at `edgeWidth` (smoothing 2) or
// the outline lists at width 1 (smoothing 1).
void Passes(int n, GLuint fill, GLuint outline, bool drawFill, float edgeWidth) {
  if (drawFill) {
    glListBase(fill);
    // Each glyph list moves the origin by its advance; without a matrix level of its own this pass
    // would leave the smoothing pass starting at the end of the text.
    PushMatrix();
    CallTextCodes(n);
    PopMatrix();
  }
  if (Settings.FontSmooth == 2) {
    glListBase(fill);
    PushMatrix();
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glLineWidth(edgeWidth);
    CallTextCodes(n);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    PopMatrix();
  } else if (Settings.FontSmooth == 1) {
    glLineWidth(1);
    glListBase(outline);
    // The last pass needs no matrix level, since the callers pop their own right after it and so
    // drop the advances.
    CallTextCodes(n);
  }
}

}  // namespace

void glgText(std::string_view text, float x, float y, double, double size) {
  glgTextNarrow(text, x, y, size, 1);
}

void glgTextNarrow(std::string_view text, float x, float y, double size, double narrow) {
  if (IsBlank(text)) return;
  PushMatrix();
  Place(x, y, size);
  // Multiplied onto Place's scale, so it narrows glyphs and advances but does not move x: size 10
  // with narrow 0.8 gives an em 8 units wide and 10 high.
  if (narrow != 1) glScalef(static_cast<float>(narrow), 1, 1);
  const int n = FillTextCodes(text);
  // Must come before Passes: TraceText projects the current origin, and CallTextCodes marks the
  // glyphs with the index of the newest log entry.
  TraceText("glgText", text.substr(0, n), 0, x, y, size, narrow);
  Passes(n, kFillBase, kOutlineBase, true, 0.1f);
  glListBase(0);
  PopMatrix();
}

void glgText(double number, float x, float y, double unused, double size) {
  glgText(NumText(number, 15), x, y, unused, size);
}

void gllText(std::string_view text, float x, float y, double, double size, int16_t outlineOnly) {
  if (IsBlank(text)) return;
  PushMatrix();
  Place(x, y, size);
  const int n = FillTextCodes(text);
  TraceText("gllText", text.substr(0, n), 0, x, y, size);
  Passes(n, kConsoleFillBase, kConsoleOutlineBase, outlineOnly == 0, 0.1f);
  glListBase(0);
  PopMatrix();
}

void glTextCenter(std::string_view text, float x, float y, double, double size) {
  if (IsBlank(text)) return;
  const int n = FillTextCodes(text);
  // Every character taken as size / 2.3 wide; the baseline size / 3.5 below
  // the centre line.
  const float tx = static_cast<float>(x - (n / 2.0) * size / 2.3);
  // For 4 characters at size 23 and x = 100, tx is 100 - 2 * 10 = 80, and the baseline lies about
  // 6.6 below y.
  const float ty = static_cast<float>(y - size / 3.5);
  PushMatrix();
  Place(tx, ty, size);
  TraceText("glTextCenter", text.substr(0, n), 0, tx, ty, size);
  Passes(n, kFillBase, kOutlineBase, true, 0.2f);
  glListBase(0);
  PopMatrix();
  CheckError();
}

void glTextCenter(double number, float x, float y, double unused, double size) {
  glTextCenter(NumText(number, 15), x, y, unused, size);
}

double TextWidthEm(std::string_view text) {
  double em = 0;
  // The cast keeps codes above 127 from becoming negative indexes where char is signed.
  for (char ch : text) em += DisplayFontAdvance[static_cast<uint8_t>(ch)];
  return em;
}

double FitSize(std::string_view text, double width, double size) {
  const double em = TextWidthEm(text);
  // Width grows linearly with size: 4 em at size 12 need 48 units, so a width of 40 gives size 10.
  // The em > 0 test avoids dividing by zero for an empty or unmeasured text and returns size
  // unchanged.
  return em * size > width && em > 0 ? width / em : size;
}

void glCursorDash(std::string_view text, float x, float y, double size) {
  const double n = static_cast<double>(text.size()) + 1;
  const double start = x - (n / 2.0) * size / 2.3;
  // The start uses the estimated width per character, but the end uses the measured advances,
  // because those are what the glyph lists really move by.
  const double end = start + TextWidthEm(text) * size;
  glgText("-", static_cast<float>(end), static_cast<float>(y - size / 3.5), 0, size);
}
