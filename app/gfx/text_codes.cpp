/*
 * Carries a text from bytes to glyph lists and, when tracing is on, records where it lands on the
 * screen. FillTextCodes loads the shared TextCodes buffer and returns a count that CallTextCodes
 * needs, so another fill in between would change what is drawn. TraceText belongs between the two,
 * under the glyphs' matrix, because CallTextCodes tags its feedback output with the newest log
 * entry.
 */
#include "app/gfx/text_codes.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/gfx/colors_matrix.h"
#include "app/gfx/gfx_state.h"
#include "platform/clock.h"

namespace gfx_text {

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// Codes start at element 1, and whatever an earlier, longer text left beyond n stays there, so
// only the returned count tells where this text ends.
int FillTextCodes(std::string_view text) {
  const int n = static_cast<int>(std::min<size_t>(text.size(), kTextCodesMax));
  for (int i = 0; i < n; ++i) TextCodes[i + 1] = static_cast<uint8_t>(text[i]);
  return n;
}

namespace {

// Whether the glyphs drawn now are fed back for the trace (not compiled
// into a list, OpenGL in feedback mode).
bool FeedingBackTrace() {
  // The empty-log test also protects CallTextCodes, whose size() - 1 would wrap round on an empty
  // log.
  if (!TextTraceOn || !TextTraceGlyphMarks || TextTraceLog.empty()) return false;
  GLint mode = 0, listIndex = 0;
  glGetIntegerv(GL_RENDER_MODE, &mode);
  glGetIntegerv(GL_LIST_INDEX, &listIndex);
  return mode == GL_FEEDBACK && listIndex == 0;
}

}  // namespace

void CallTextCodes(int n) {
  const bool marked = FeedingBackTrace();
  // The mark's value is the base plus the entry's index, so fill and smoothing passes of one text
  // carry the same value.
  if (marked) glPassThrough(kTraceGlyphsMark + static_cast<float>(TextTraceLog.size() - 1));
  glCallLists(n, GL_UNSIGNED_BYTE, &TextCodes[1]);
  if (marked) glPassThrough(kTraceGlyphsEnd);
}

void ApplyColourCode(double code, bool lightGreyFor8) {
  // Codes are compared exactly, so 0, 2.5 or 6 matches no branch and the current colour stays.
  if (code < 0) {
    glColor3f(0, 1, 0);
  } else if (code == 1) {
    ColorGreen();
  } else if (code == 2) {
    ColorRed();
  } else if (code == 3) {
    ColorYellow();
  } else if (code == 4) {
    ColorAmber();
  } else if (code == 5) {
    if (BlinkOn)
      ColorRed();
    else
      ColorLightGrey();
  } else if (code == 7) {
    // Four readings of the time of day: the fraction of the current second
    // (0..1) in red and green, a yellow that brightens every second.
    const float t1 = plat::SecondsSinceMidnight(), t2 = plat::SecondsSinceMidnight();
    const float t3 = plat::SecondsSinceMidnight(), t4 = plat::SecondsSinceMidnight();
    // A second may turn over between two readings: 10.999 less the floor of 11.001 is -0.001,
    // which fabs makes positive.
    glColor3f(std::fabs(t1 - std::floor(t2)), std::fabs(t3 - std::floor(t4)), 0);
  } else if (code == 8 && lightGreyFor8) {
    ColorLightGrey();
  }
}

void TraceText(const char* proc, std::string_view text, int offset, double x, double y,
               double size, double drawnEm) {
  if (!TextTraceOn) return;
  TextTraceEntry e;
  e.proc = proc;
  e.text = std::string(text);
  e.offset = offset;
  e.x = x;
  e.y = y;
  e.size = size;
  const auto& advances = std::string_view(proc) == "gllText" ? ConsoleFontAdvance : DisplayFontAdvance;
  double em = 0;
  for (char ch : text) em += advances[static_cast<uint8_t>(ch)];
  // The editor's face is monospaced: 0.6 em a character.
  if (std::string_view(proc) == "glTextE") em = 0.6 * static_cast<double>(text.size());
  // In the caller's units: 3 em at size 10 with drawnEm 0.8 give 24.
  e.width = em * size * drawnEm;
  e.box = TextTraceBox;
  e.clipped = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
  glGetIntegerv(GL_SCISSOR_BOX, e.scissor.data());
  e.pageCutEdges = e.clipped ? ScissorPageCutEdges : 0;
  e.scale = TextTraceScale;
  glGetFloatv(GL_CURRENT_COLOR, e.color.data());
  GLint listMode = 0;
  glGetIntegerv(GL_LIST_MODE, &listMode);
  GLint listIndex = 0;
  glGetIntegerv(GL_LIST_INDEX, &listIndex);
  // GL_COMPILE_AND_EXECUTE does draw at once, so it takes the other branch.
  if (listIndex != 0 && listMode == GL_COMPILE) {
    // Compiled into a list: nothing is drawn now, so there is no window
    // position to report.
    e.winX = e.winY = e.winEm = e.winWidth = std::numeric_limits<double>::quiet_NaN();
  } else {
    GLdouble mv[16], pr[16];
    GLint vp[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
    GLdouble ox = 0, oy = 0, oz = 0, tx = 0, ty = 0, tz = 0;
    gluProject(0, 0, 0, mv, pr, vp, &ox, &oy, &oz);
    gluProject(0, 1, 0, mv, pr, vp, &tx, &ty, &tz);
    e.winX = ox;
    e.winY = oy;
    // The distance between the projected baseline origin and the point one em above it holds for
    // rotated text too, where a plain difference in y would not.
    e.winEm = std::hypot(tx - ox, ty - oy);
    GLdouble ex = 0, ey = 0, ez = 0;
    // Takes em and not e.width, because the model-view matrix already contains the size and any
    // narrowing.
    gluProject(em, 0, 0, mv, pr, vp, &ex, &ey, &ez);
    e.winWidth = std::hypot(ex - ox, ey - oy);
  }
  TextTraceLog.push_back(std::move(e));
}

}  // namespace gfx_text
