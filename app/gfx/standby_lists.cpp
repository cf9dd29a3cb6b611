// The static parts of the standby instrument, compiled once per GL
// context: the heading tick strip (2.32 units per degree), the sky and
// ground of the attitude sphere, the pitch ladder (2.5 units per degree),
// the altitude scale (one unit per 5 ft) and the airspeed ticks (one unit
// per half knot).
#include <GL/gl.h>

#include <cmath>
#include <cstdlib>

#include "app/core/convert.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/compile_list.h"
#include "app/gfx/pens.h"
#include "app/gfx/readout_text.h"
#include "app/gfx/standby_instrument.h"
#include "app/gfx/standby_parts.h"
#include "app/gfx/text.h"

namespace {

// The multiple tests of the lists are taken on whole numbers: a
// fractional step is rounded half to even first (2.5 counts as 2, 7.5 as
// 8), so no half-way step of the ladder counts as a multiple of 5.
bool MultipleOf(double v, int m) {
  return static_cast<long>(RoundHalfEven(v)) % m == 0;
}

void HeadingStrip() {
  ColorLightGrey();
  glLineWidth(3);
  glBegin(GL_LINES);
  for (int deg = 0; deg <= 360; deg += 5) {
    glVertex2d(2.32 * deg, -75);
    glVertex2d(2.32 * deg, deg % 10 == 0 ? -81 : -78);
  }
  glEnd();
}

// Sky and ground fade from their shade at the horizon to half-transparent
// black 200 units away.
void Sphere() {
  glBegin(GL_QUADS);
  ColorShadeBlue();
  glVertex2d(-200, 0);
  glVertex2d(200, 0);
  glColor4f(0, 0, 0, 0.5f);
  glVertex2d(200, 200);
  glVertex2d(-200, 200);
  glEnd();
  ColorLightGrey();
  glLine2D(-400, 0, 400, 0);
  glBegin(GL_QUADS);
  ColorShadeBrown();
  glVertex2d(-200, 0);
  glVertex2d(200, 0);
  glColor4f(0, 0, 0, 0.5f);
  glVertex2d(200, -200);
  glVertex2d(-200, -200);
  glEnd();
}

void PitchLadder() {
  ColorLightGrey();
  for (int deg = -40; deg <= 40; deg += 10) {
    if (deg == 0) continue;
    const float y = static_cast<float>(2.5 * deg);
    glTextCenter(NumText(std::abs(deg)), -33, y, 0, 10);
    glTextCenter(NumText(std::abs(deg)), 33, y, 0, 10);
  }
  glLineWidth(3);
  glBegin(GL_LINES);
  for (int i = 0; i <= 32; ++i) {
    const double deg = -40 + 2.5 * i;
    double w = 5;
    if (MultipleOf(deg, 5)) w = 11;
    if (MultipleOf(deg, 10)) w = 22;
    if (deg == 0) w = 200;
    glVertex2d(-w, 2.5 * deg);
    glVertex2d(w, 2.5 * deg);
  }
  glEnd();
}

// Ticks every 100 ft and labels every 200 ft (the hundreds of 2000 + 5y),
// for 600 units, so that the tape shifted by the altitude within its
// thousand always fills the window.
void AltitudeScale() {
  ColorLightGrey();
  glLineWidth(3);
  for (int y = -200; y <= 400; y += 20) {
    if (y % 40 != 0)
      glLine2D(70, y, 80, y);
    else
      glTextCenter(readout::Last(FormatPattern(2000 + 5 * y, "000"), 3), 85,
                   static_cast<float>(y), 0, 15);
  }
}

// A tick every 20 kt between the labels (every 40 units, at odd multiples
// of 20 units).
void AirspeedTicks() {
  ColorLightGrey();
  glLineWidth(3);
  glBegin(GL_LINES);
  for (int y = -100; y <= 300; y += 10) {
    if (y % 20 != 0 || y % 40 == 0) continue;
    glVertex2d(-70, y);
    glVertex2d(-80, y);
  }
  glEnd();
}

template <class F>
void CompileIfMissing(GLuint list, F body) {
  if (!glIsList(list)) CompileList(list, body);
}

}  // namespace

void isis::CompileMissingLists() {
  CompileIfMissing(kIsisHeadingStripList, HeadingStrip);
  CompileIfMissing(kIsisAltitudeScaleList, AltitudeScale);
  CompileIfMissing(kIsisAirspeedTicksList, AirspeedTicks);
  CompileIfMissing(kIsisSphereList, Sphere);
  CompileIfMissing(kIsisPitchLadderList, PitchLadder);
}
