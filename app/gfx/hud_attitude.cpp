// The attitude group of the head-up display: the horizon line with its
// heading scale and pointer, the pitch ladder and the fixed aircraft
// symbol. The horizon moves 4.8 view units per degree of pitch while the
// ladder is spaced 14.4 units per degree (three times wider); the heading
// scale has 16 units per degree with the current heading at x = 0.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <string>
#include <string_view>

#include "app/core/aircraft_state.h"
#include "app/core/convert.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/hud_parts.h"
#include "app/gfx/pens.h"
#include "app/gfx/scissor.h"
#include "app/gfx/text.h"
#include "app/core/trig.h"
#include "app/gfx/gl_check.h"

namespace {

constexpr double kPitchShift = 4.8;   // view units per degree of pitch
constexpr double kHeadingStep = 16;   // view units per degree of heading

// The heading label of a scale mark at heading h (a multiple of 10): the
// tens of degrees brought into 0..35, north written "36".
std::string HeadingLabel(double h) {
  double k = std::fmod(h / 10, 36);
  if (k < 0) k += 36;
  return k == 0 ? std::string("36") : NumText(k);
}

void HeadingScale() {
  const double hdg = AcftHdg;
  const double t = 10 * std::floor(hdg / 10);
  for (int n = -50; n <= 50; n += 5) {
    const double h = t + 10 + n;
    const double x = kHeadingStep * (h - hdg);
    glLine2D(x, 0, x, 4);
    if (n % 10 == 0) glTextCenter(HeadingLabel(h), static_cast<float>(x), 9, 0, 12);
  }
  CheckError();
}

void HeadingPointer() {
  glBegin(GL_LINE_LOOP);
  glVertex2d(0, 0);
  glVertex2d(-4, 7);
  glVertex2d(4, 7);
  glEnd();
}

// Whether a label written by glTextCenter about (x, y) at `size` lies
// whole inside the clip box, under the current matrices (turned with the
// bank). Its glyphs stand from the baseline (size / 3.5 below y) to the
// digits' height (under 0.75 em). A rung's label the box would cut is left
// out: half a number reads as another one, and at the top of the ladder the
// box is the page's edge.
bool WholeInClip(std::string_view text, double x, double y, double size) {
  if (glIsEnabled(GL_SCISSOR_TEST) != GL_TRUE) return true;
  GLint box[4];
  glGetIntegerv(GL_SCISSOR_BOX, box);
  GLdouble mv[16], pr[16];
  GLint vp[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, pr);
  glGetIntegerv(GL_VIEWPORT, vp);
  const double left = x - text.size() / 2.0 * size / 2.3, base = y - size / 3.5;
  const double right = left + TextWidthEm(text) * size, top = base + 0.75 * size;
  for (const double cx : {left, right})
    for (const double cy : {base - 0.02 * size, top}) {
      GLdouble wx = 0, wy = 0, wz = 0;
      if (gluProject(cx, cy, 0, mv, pr, vp, &wx, &wy, &wz) != GL_TRUE) return false;
      if (wx < box[0] || wx > box[0] + box[2] || wy < box[1] || wy > box[1] + box[3]) return false;
    }
  return true;
}

void RungLabel(const std::string& text, double x, double y) {
  constexpr double kSize = 12;
  if (WholeInClip(text, x, y, kSize))
    glTextCenter(text, static_cast<float>(x), static_cast<float>(y), 0, kSize);
}

// Rungs every 5 degrees from -40 to 40: solid above the horizon with end
// ticks downwards, dashed below with end ticks upwards; labelled both sides
// where the label shows whole.
void PitchLadder() {
  for (int n = -40; n <= 40; n += 5) {
    if (n == 0) continue;
    const double y = n * kPitchShift * 3;
    RungLabel(NumText(n), -68, y);
    RungLabel(NumText(n), 68, y);
    glLineWidth(2);
    glBegin(GL_LINES);
    auto seg = [y](double x1, double dy1, double x2, double dy2) {
      glVertex2d(x1, y + dy1);
      glVertex2d(x2, y + dy2);
    };
    if (n < 0) {
      seg(-55, 0, -55, 5);
      seg(-55, 0, -45, 0);
      seg(-40, 0, -35, 0);
      seg(-30, 0, -25, 0);
      seg(55, 0, 45, 0);
      seg(40, 0, 35, 0);
      seg(30, 0, 25, 0);
      seg(55, 0, 55, 5);
    } else {
      seg(-55, 0, -55, -5);
      seg(-55, 0, -25, 0);
      seg(25, 0, 55, 0);
      seg(55, 0, 55, -5);
    }
    glEnd();
  }
  CheckError();
}

// A winged V, black inside a green outline, its tip 4 units below the
// centre of rotation's level at (13.5, -4) of the unshifted group.
void AircraftSymbol() {
  glLineWidth(2);
  glTranslated(0, -4, 0);
  ColorBlack();
  glBegin(GL_QUADS);
  const double quads[4][4][2] = {{{9.5, 4}, {13.5, 0}, {13.5, 4.5}, {10, 8}},
                                 {{17, 4}, {13.5, 0}, {13.5, 4.5}, {16.5, 8}},
                                 {{16.5, 8}, {44, 8}, {44, 4}, {17, 4}},
                                 {{10, 4}, {10, 8}, {-17, 8}, {-17, 4}}};
  for (const auto& q : quads)
    for (const auto& p : q) glVertex2d(p[0], p[1]);
  glEnd();
  hud::Green();
  glBegin(GL_LINE_LOOP);
  const double outline[][2] = {{9.5, 4}, {13.5, 0}, {17, 4},   {44, 4},  {44, 8},
                               {16.5, 8}, {13.5, 4.5}, {10, 8}, {-17, 8}, {-17, 4}};
  for (const auto& p : outline) glVertex2d(p[0], p[1]);
  glEnd();
  glTranslated(0, 4, 0);
}

}  // namespace

void hud::AttitudeGroup(double x, double y) {
  PushMatrix();
  ScissorSet(x - 140, y - 85, 310, 300);
  glTranslated(0, 50, 0);
  CheckError();
  // The axis (0, 0, 0.1) is normalised by OpenGL: a turn about +z.
  glRotated(AcftBank, 0, 0, 0.1);
  glLineWidth(2);
  glTranslated(13.5, -kPitchShift * AcftPitch, 0);
  glLine2D(-300, 0, 300, 0);
  {
    const ScaleTexts scale;
    HeadingScale();
    HeadingPointer();
    PitchLadder();
  }
  // Back to the unshifted, unturned frame: the symbol stays fixed.
  glTranslated(-13.5, kPitchShift * AcftPitch, 0);
  glRotated(-AcftBank, 0, 0, 0.1);
  AircraftSymbol();
  PopMatrix();
  CheckError();
  ScissorReSet();
}
