/*
 * Draws arcs, ticks, triangle markers and round dials in immediate mode. glInstrument leads to the
 * dials: it compiles the shared display lists on first use, moves the origin to the gauge centre
 * and runs the dial routine chosen by kind. A pointer dial shows its value by turning the matrix
 * clockwise and then calling a list whose pointer stands straight up. Several dials leave the
 * matrix turned and rely on the pop in glInstrument to restore it.
 */
#include "app/gfx/gauges.h"

#include <GL/gl.h>

#include <cmath>
#include <initializer_list>

#include "app/core/convert.h"
#include "app/core/aircraft_state.h"
#include "app/gfx/circles.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/pens.h"
#include "app/gfx/text.h"
#include "app/core/trig.h"
#include "app/gfx/gl_check.h"

namespace {

void V(double x, double y) {
  glVertex2f(static_cast<float>(x), static_cast<float>(y));
}

// Runs a loop of a double counter the way the gauges count: from `from`
// while not past `to`, adding `step` each time. Non-finite bounds, or a
// step too small to move the counter, run nothing (no endless loop).
template <class F>
void ForSteps(double from, double to, double step, F&& body) {
  // The last test also catches a zero step and one lost to rounding, such as 2.5 added to 1e17.
  if (!std::isfinite(from) || !std::isfinite(to) || from + step == from) return;
  for (double i = from; i <= to; i += step) body(i);
}

// Gauge geometry, model-view units around the gauge centre.
constexpr double kOuterRing = 50, kInnerRing = 48, kTick = -5;
constexpr double kFaceRadius = 38, kNumberRadius = 38;
constexpr double kNumberSize = 10;

void Rings() {
  gldCircle(0, 0, kOuterRing);
  gldCircle(0, 0, kInnerRing);
}

void Number(double value, double x, double y, double p) {
  glTextCenter(value, static_cast<float>(x), static_cast<float>(y), p, kNumberSize);
}

// Rotating about the negative z axis makes positive angles run clockwise, like compass angles.
void TurnClockwise(double deg) {
  glRotated(deg, 0, 0, -1);
}
void TurnAnticlockwise(double deg) {
  glRotated(deg, 0, 0, 1);
}

// Each list is drawn while it compiles, and the pointers come last, so the build ends with light
// grey and line width 2 in force.
void BuildGaugeLists() {
  // Face: a dark disc of 36 wedges.
  glNewList(kGaugeFaceList, GL_COMPILE_AND_EXECUTE);
  glColor4f(0, 0, 0, 0.9f);
  glBegin(GL_TRIANGLES);
  for (int i = 0; i <= 350; i += 10) {
    V(kFaceRadius * MySin(i), kFaceRadius * MyCos(i));
    V(kFaceRadius * MySin(i + 10), kFaceRadius * MyCos(i + 10));
    V(0, 0);
  }
  glEnd();
  glEndList();

  // Glass: the same wedges shaded from a light source at the lower left.
  glNewList(kGaugeGlassList, GL_COMPILE_AND_EXECUTE);
  glBegin(GL_TRIANGLES);
  for (int i = 0; i <= 350; i += 10) {
    // The sum runs from -0.5 to 1.5, so the grey peaks at 0.5 near compass angle 225 and falls
    // below zero on the opposite side, where OpenGL clamps it to black.
    const float g1 = static_cast<float>((MySin(i + 225) + 0.5) / 3);
    const float g2 = static_cast<float>((MySin(i + 230) + 0.51) / 3);
    glColor4f(g1, g1, g1, 0.4f);
    V(kFaceRadius * MySin(i), kFaceRadius * MyCos(i));
    glColor4f(g2, g2, g2, 0.4f);
    V(kFaceRadius * MySin(i + 10), kFaceRadius * MyCos(i + 10));
    glColor4f(1, 1, 1, 0.4f);
    V(0, 0);
  }
  glEnd();
  glEndList();

  // Bevel: two rings 2 wide, 10-degree quads every 5 degrees (overlapping),
  // grey shaded by the angle with a phase per ring.
  glNewList(kGaugeRingsList, GL_COMPILE_AND_EXECUTE);
  ColorLightGrey();
  glBegin(GL_QUADS);
  struct Ring {
    double R, phase;
  };
  for (const Ring ring : {Ring{40, 45}, Ring{38, 180}}) {
    auto grey = [&](double a) {
      // Grey runs from 0.2 to about 0.87. With phase 45 the outer ring is brightest at compass
      // angle 45 and darkest at 225; with phase 180 the inner ring is brightest at 270.
      const float g = static_cast<float>((MySin(a + ring.phase) + 1) / 3 + 0.2);
      glColor3f(g, g, g);
    };
    const double R = ring.R, Ri = ring.R - 2;
    for (int i = 0; i <= 350; i += 5) {
      // The colour is set only when the angle changes: the corners run outer i, outer i + 10,
      // inner i + 10, inner i, so the middle two share one grey.
      grey(i);
      V(R * MySin(i), R * MyCos(i));
      grey(i + 10);
      V(R * MySin(i + 10), R * MyCos(i + 10));
      V(Ri * MySin(i + 10), Ri * MyCos(i + 10));
      grey(i);
      V(Ri * MySin(i), Ri * MyCos(i));
    }
  }
  glEnd();
  glEndList();

  // Pointers, pointing up: 46 long and 26 long.
  struct Pt {
    double x, y;
  };
  // The line loop closes the tail by itself. Width and colour are part of the list, so calling a
  // pointer replaces whatever the caller had set.
  auto pointer = [](unsigned list, std::initializer_list<Pt> outline) {
    glNewList(list, GL_COMPILE_AND_EXECUTE);
    glLineWidth(2);
    ColorLightGrey();
    glBegin(GL_LINE_LOOP);
    for (const Pt& p : outline) V(p.x, p.y);
    glEnd();
    glEndList();
  };
  pointer(kGaugeLongPointerList, {{-1, -1}, {-1, 40}, {0, 46}, {1, 40}, {1, -1}});
  pointer(kGaugeShortPointerList, {{-2, -2}, {-2, 20}, {0, 26}, {2, 20}, {2, -2}});

  CheckError();
}

void Altimeter() {
  Rings();
  for (int i = 0; i <= 324; i += 36) {
    glArcLine(0, 0, kInnerRing, i, kTick);
    Number(i / 36, kNumberRadius * MySin(i), kNumberRadius * MyCos(i), 0);
  }
  // One turn of the long pointer per 1000 ft, of the short one per
  // 10000 ft; the remainder keeps the altitude's sign.
  const double feet = RoundHalfEven(AcftAlt);
  // At 3500 ft the remainder is 500, so the long pointer turns 180 degrees while the short one
  // turns 126. The long turn is undone before the short one, which must start from upright.
  const double longTurn = std::fmod(feet, 1000) / 1000 * 360;
  TurnClockwise(longTurn);
  glCallList(kGaugeLongPointerList);
  TurnAnticlockwise(longTurn);
  TurnClockwise(AcftAlt / 10000 * 360);
  glCallList(kGaugeShortPointerList);
}

void HeadingCard() {
  glCallList(kGaugeFaceList);
  // The face leaves its own near-black; the markings take the light grey
  // the other cards use, so that they show on it.
  ColorLightGrey();
  // At heading 90 this carries the mark numbered 9 from the right to the top.
  TurnAnticlockwise(AcftHdg);
  Rings();
  // Starting at 30 and ending at 360 labels north 36 instead of 0.
  for (int i = 30; i <= 360; i += 30) {
    glArcLine(0, 0, kInnerRing, i, kTick);
    Number(i / 10, kNumberRadius * MySin(i), kNumberRadius * MyCos(i), 0);
  }
}

void WindCard() {
  TurnClockwise(AcftHdg);
  Rings();
  ColorLightGrey();
  for (int i = 30; i <= 360; i += 30) {
    // Each mark is drawn at the top and carried to its place by the matrix; the turn back keeps
    // the angles from adding up.
    TurnClockwise(i);
    glArcLine(0, 0, kInnerRing, 0, kTick);
    Number(i / 10, 0, kNumberRadius, 9);
    TurnAnticlockwise(i);
  }
  PushMatrix();
  TurnClockwise(WindDirNow);
  if (WindSpeedNow != 0) glCallList(kGaugeLongPointerList);
  // Undoing the wind turn and then the heading turn brings the frame upright, so the yellow marks
  // stay fixed while the card rotates. Yellow is set after the pointer because its list sets light
  // grey.
  TurnAnticlockwise(WindDirNow);
  TurnAnticlockwise(AcftHdg);
  ColorYellow();
  for (int i = 0; i <= 360; i += 90) glArcLine(0, 0, kOuterRing, i, -8);
  PopMatrix();
}

void Airspeed() {
  Rings();
  for (int i = 0; i <= 450; i += 50) {  // 0.7 degrees per knot
    glArcLine(0, 0, kInnerRing, 0.7 * i, kTick);
    Number(i, 32 * MySin(0.7 * i), 32 * MyCos(0.7 * i), 0);
  }
  // The two 450s cancel, leaving the scale's 0.7 degrees per knot: 200 knots turns the pointer 140
  // degrees.
  TurnClockwise(AcftIAS / 450 * 450 * 0.7);
  glCallList(kGaugeLongPointerList);
}

// Eleven marks run clockwise from -5 at 120 degrees through 0 at 270, the left side, to 5 at 420,
// which is compass angle 60.
void VerticalSpeedScale() {
  Rings();
  int v = -5;
  for (int i = 120; i <= 420; i += 30) {
    glArcLine(0, 0, kInnerRing, i, kTick);
    Number(v, 35 * MySin(i), 35 * MyCos(i), 0);
    ++v;
  }
}

}  // namespace

void glArc(double cx, double cy, double r, double start, double end) {
  glBegin(GL_LINE_STRIP);
  // The shift by 90 puts compass angle 0 at the top: i = 90 gives (cx, cy + r). A span that is no
  // multiple of 2.5 stops short, so 0 to 12 ends at 10.
  ForSteps(start + 90, end + 90, 2.5,
           [&](double i) { V(cx + r * MyCos(180 - i), cy + r * MySin(i)); });
  glEnd();
}

void glArcLine(double cx, double cy, double r, double angle, double length) {
  // Turns a compass angle into a mathematical one: 0 becomes 450, straight up, and 90 becomes 360,
  // to the right.
  const double u = 450 - angle;
  glBegin(GL_LINES);
  V(cx + r * MyCos(u), cy + r * MySin(u));
  V(cx + (r + length) * MyCos(u), cy + (r + length) * MySin(u));
  glEnd();
}

void glArcfill(double cx, double cy, double r, double start, double end) {
  // Without the shift, angle 0 lies to the left and 90 at the top.
  auto P = [&](double a) { V(cx + r * MyCos(180 - a), cy + r * MySin(a)); };
  glBegin(GL_TRIANGLE_FAN);
  ForSteps(start, end, 5, [&](double i) {
    P(i);
    P(i + 10);
    V(cx, cy);
  });
  glEnd();
}

void glSymbol(double kind, double x, double y, double dx, double dy) {
  glPushMatrix();
  glTranslated(x, y, 0);
  glTranslated(dx, dy, 0);
  // Each triangle has its tip at the local origin, so a pair meets exactly at the marked point.
  auto pointsRight = [] { glTriangleOutline(0, 0, -6, 3, -6, -3); };
  auto pointsLeft = [] { glTriangleOutline(0, 0, 6, 3, 6, -3); };
  auto pointsUp = [] { glTriangleOutline(0, 0, -3, -6, 3, -6); };
  auto pointsDown = [] { glTriangleOutline(0, 0, -3, 6, 3, 6); };
  if (kind == -2) {
    pointsRight();
  } else if (kind == -1) {
    pointsLeft();
  } else if (kind == 1) {
    pointsRight();
    pointsLeft();
  } else if (kind == 2) {
    pointsDown();
    pointsUp();
  } else if (kind == 3) {
    pointsUp();
  } else if (kind == 4) {
    pointsDown();
  }
  glPopMatrix();
}

void glInstrument(double x, double y, double kind, double ignored) {
  (void)ignored;
  glLineWidth(2);
  ColorLightGrey();
  // The face list stands for all five: deleting another one alone does not bring it back. Building
  // before the translation leaves the gauge's own position out of this first drawing.
  if (glIsList(kGaugeFaceList) != GL_TRUE) BuildGaugeLists();
  PushMatrix();
  glTranslated(x, y, 0);
  if (kind == 1) Altimeter();
  CheckError();
  if (kind == 2) HeadingCard();
  CheckError();
  if (kind == 14) {
    WindCard();
  } else if (kind == 3) {
    Airspeed();
  } else if (kind == 4) {
    VerticalSpeedScale();
  }
  ColorLightGrey();
  PopMatrix();
}
