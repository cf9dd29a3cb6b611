/*
 * Draws a labelled range circle as a closed loop of computed points, stroked twice. Around works
 * in degrees, latitude first; DashedLoop turns that into minutes, longitude first.
 */
#include <GL/gl.h>

#include <array>
#include <string>

#include "app/core/convert.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/pens.h"
#include "app/gfx/text.h"
#include "app/core/geodesy.h"

namespace {

// The point at `radius` NM on `course` from (lat, lon), in degrees.
std::array<double, 2> Around(double lat, double lon, double course, double radius) {
  // LatLonToMap writes its result back into lat and lon, which are copies here, so the caller's
  // centre stays put.
  LatLonToMap(lat, lon, course, radius);
  return {lat, lon};
}

void DashedLoop(const std::array<std::array<double, 2>, 37>& pts) {
  // Dashes and gaps of 16 pixels.
  glEnable(GL_LINE_STIPPLE);
  glLineStipple(2, 0x00FF);
  glBegin(GL_LINE_LOOP);
  for (const auto& p : pts)
    glVertex2f(static_cast<float>(p[1] * 60), static_cast<float>(p[0] * 60));
  glEnd();
}

}  // namespace

void SegCircle(double lon, double lat, double radius) {
  std::array<std::array<double, 2>, 37> pts;
  for (int i = 0; i <= 36; ++i) pts[i] = Around(lat, lon, i * 10.0, radius);
  ColorBlack();
  glLineWidth(3);
  DashedLoop(pts);
  ColorRed();
  glLineWidth(2);
  // The same points, and a stipple pattern that restarts at glBegin, put the red dashes on the
  // black ones, leaving a thin dark rim.
  DashedLoop(pts);
  glDisable(GL_LINE_STIPPLE);
  ColorRed();
  const auto label = Around(lat, lon, -4, radius);
  std::string text = NumText(radius, 15) + " NM";
  const size_t b = text.find_first_not_of(' '), e = text.find_last_not_of(' ');
  text = b == std::string::npos ? std::string() : text.substr(b, e - b + 1);
  glRotText(text, label[0], label[1], 0, 0, 0);
}
