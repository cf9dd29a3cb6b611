/*
 * Draws two fixed sketches with immediate-mode OpenGL, placed by whatever matrix is current at the
 * call. InstrElements picks the sketch by number.
 */
#include "app/instructor/logger/instr_elements.h"

#include <GL/gl.h>

#include <initializer_list>
#include <utility>

#include "app/gfx/aircraft_symbols.h"
#include "app/gfx/pens.h"
#include "app/gfx/scissor.h"

namespace {

void Cone() {
  glColor3f(0.2f, 0.2f, 0.2f);
  glTriangle2D(0, 100, -250, 160, -250, 40);
  glColor3f(1, 0.8f, 1);
  glLine2D(-250, 100, 75, 100);
  glLine2D(10, 110, 74, 110);
  glLine2D(10, 90, 74, 90);
  glLine2D(0, 100, -250, 160);
  glLine2D(0, 100, -250, 40);
  // The dimmer rays end at y 130 and 70, halfway between the centre line at 100 and the cone's
  // edges at 160 and 40.
  glColor3f(0.5f, 0.5f, 0.5f);
  glLine2D(0, 100, -250, 130);
  glLine2D(0, 100, -250, 70);
  // Leaves the light colour current, so that later drawing does not inherit the grey.
  glColor3f(1, 0.8f, 1);
}

void Strip(std::initializer_list<std::pair<double, double>> points, GLenum mode) {
  glBegin(mode);
  for (const auto& [x, y] : points) glVertex2d(x, y);
  glEnd();
}

void Approach() {
  struct Plane {
    double x, y, heading, scale;
  };
  constexpr Plane kPlanes[] = {{-120, 120, 135, 0.7}, {-60, 60, 135, 0.7}, {0, 60, 90, 1},
                               {-60, 0, 90, 0.7},     {-120, 0, 90, 0.7},  {-120, -120, 45, 0.7},
                               {-60, -60, 45, 0.7}};
  for (const Plane& p : kPlanes) glAppPlane(p.x, p.y, p.heading, p.scale, 0);
  ScissorReSet();
  Strip({{250, 20}, {120, 20}, {120, -20}, {250, -20}}, GL_LINE_STRIP);
  Strip({{250, 0}, {130, 0}}, GL_LINE_STRIP);
  Strip({{150, 12}, {165, 12}, {165, 8}, {150, 8}}, GL_LINE_LOOP);
  Strip({{150, -12}, {165, -12}, {165, -8}, {150, -8}}, GL_LINE_LOOP);
}

}  // namespace

// The comparison is exact, so a fractional kind such as 1.5 draws nothing.
void InstrElements(double kind) {
  if (kind == 1) Cone();
  if (kind == 2) Approach();
}
