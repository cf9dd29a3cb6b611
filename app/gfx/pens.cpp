/*
 * Draws lines, points, triangles and small shapes in OpenGL's immediate mode. The moving pens keep
 * their last point in shared variables, so a line starts where the previous move or line ended,
 * and a move belongs before the first line. The other primitives take their position as arguments
 * and leave the pen alone.
 */
#include "app/gfx/pens.h"

#include <GL/gl.h>

#include "app/gfx/colors_matrix.h"
#include "app/gfx/gfx_state.h"

namespace {
inline void V2(double x, double y) {
  glVertex2f(static_cast<float>(x), static_cast<float>(y));
}
inline void V3(double x, double y, double z) {
  glVertex3f(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}
}  // namespace

void glMoveTo(double x, double y) {
  PenX = x;
  PenY = y;
}

void glLineTo(double x, double y) {
  glBegin(GL_LINES);
  V2(PenX, PenY);
  V2(x, y);
  glEnd();
  PenX = x;
  PenY = y;
}

void glMoveTo3(double x, double y) {
  PenX = x;
  PenY = y;
  PenZ = PenHeight;
}

void glLineTo3(double x, double y) {
  glBegin(GL_LINES);
  // PenZ is the height stored with the last 3-D point, PenHeight the one wanted now: move at
  // height 0, set 100, and the line climbs from 0 to 100. The 2-D pen does not update PenZ.
  V3(PenX, PenZ, PenY);
  V3(x, PenHeight, y);
  glEnd();
  PenX = x;
  PenY = y;
  PenZ = PenHeight;
}

void glLine2D(double x1, double y1, double x2, double y2) {
  glBegin(GL_LINES);
  V2(x1, y1);
  V2(x2, y2);
  glEnd();
}

void glLine3D(double x1, double y1, double z1, double x2, double y2, double z2) {
  glBegin(GL_LINES);
  V3(x1, y1, z1);
  V3(x2, y2, z2);
  glEnd();
}

void glPoint2D(double x, double y) {
  glBegin(GL_POINTS);
  V2(x, y);
  glEnd();
}

void glTriangleOutline(double x1, double y1, double x2, double y2, double x3, double y3) {
  glBegin(GL_LINE_LOOP);
  V2(x1, y1);
  V2(x2, y2);
  V2(x3, y3);
  glEnd();
}

void glTriangle2D(double x1, double y1, double x2, double y2, double x3, double y3) {
  glBegin(GL_TRIANGLES);
  V2(x1, y1);
  V2(x2, y2);
  V2(x3, y3);
  glEnd();
}

void glCrossMark(double x1, double y1, double x2, double y2) {
  constexpr double kTick = 4;  // half-length, units of the current frame
  glBegin(GL_LINES);
  V2(x1, y1);
  V2(x2, y2);
  // The test is exact: a nearly vertical line gets vertical ticks that almost lie on it, while two
  // identical points get horizontal ones.
  if (x1 == x2) {
    V2(x1 + kTick, y1);
    V2(x1 - kTick, y1);
    V2(x1 + kTick, y2);
    V2(x1 - kTick, y2);
  } else {
    V2(x1, y1 - kTick);
    V2(x1, y1 + kTick);
    V2(x2, y2 - kTick);
    V2(x2, y2 + kTick);
  }
  glEnd();
}

void glnArrow(double x, double y, double heading, double size, double tilt) {
  glLineWidth(2);
  ColorSkyBlue();
  PushMatrix();
  glTranslatef(static_cast<float>(x), static_cast<float>(y), 0);
  // Vertices meet the transforms in reverse order: scale, tilt, heading, then the move. At size 1
  // and tilt 0, heading 90 takes the tip from (0, 13) to (13, 0) about the arrow's centre.
  glRotatef(static_cast<float>(heading), 0, 0, -1);
  glRotatef(static_cast<float>(tilt), -1, 0, 0);
  glScalef(static_cast<float>(size), static_cast<float>(size), static_cast<float>(size));
  static constexpr float kShape[7][2] = {{-4, -13}, {4, -13}, {4, 6}, {8, 6},
                                         {0, 13},   {-8, 6},  {-4, 6}};
  glBegin(GL_LINE_LOOP);
  for (const auto& p : kShape) glVertex2f(p[0], p[1]);
  glEnd();
  PopMatrix();
}

void glBevel(double hw, double hh, double, double, double b, float yoff) {
  glPushMatrix();
  glTranslatef(0, yoff, 0);
  glColor4f(0, 0, 0, 0.8f);
  glRectf(static_cast<float>(-hw), static_cast<float>(-hh), static_cast<float>(hw),
          static_cast<float>(hh));
  glColor4f(1, 1, 1, 0.6f);
  glBegin(GL_LINES);
  V2(-hw, hh);
  V2(-hw + b, hh - b);
  glEnd();
  glColor4f(0, 0, 0, 0.4f);
  glBegin(GL_LINES);
  V2(hw, -hh);
  V2(hw - b, -hh + b);
  glEnd();
  glColor4f(1, 1, 1, 0.4f);
  // With hw 10, hh 5 and b 1 the top strip slants in from (-10, 5) to (-9, 4). Top and bottom wind
  // counter-clockwise, left and right clockwise, so face culling would drop one pair.
  glBegin(GL_QUADS);
  V2(-hw, hh);
  V2(-hw + b, hh - b);
  V2(hw - b, hh - b);
  V2(hw, hh);  // top
  V2(-hw, hh);
  V2(-hw + b, hh - b);
  V2(-hw + b, -hh + b);
  V2(-hw, -hh);  // left
  glEnd();
  glColor4f(0.3f, 0.3f, 0.3f, 0.6f);
  glBegin(GL_QUADS);
  V2(hw, -hh);
  V2(hw - b, -hh + b);
  V2(hw - b, hh - b);
  V2(hw, hh);  // right
  V2(hw, -hh);
  V2(hw - b, -hh + b);
  V2(-hw + b, -hh + b);
  V2(-hw, -hh);  // bottom
  glEnd();
  glPopMatrix();
}
