// ShowRunway: one runway, flat on the ground of the 3-D view's frame.
#include <GL/gl.h>

#include <string>

#include "app/gfx/colors_matrix.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/pens.h"
#include "app/gfx/text.h"
#include "app/gfx/view3d.h"
#include "app/core/geodesy.h"

namespace {

constexpr double kFeetPerMetre = 3.28084;
constexpr double kNudge = 0.0000000001;  // degrees; see the eye's offset

double Sign(double v) {
  return v > 0 ? 1 : v < 0 ? -1 : 0;
}

void V(double x, double z) {
  glVertex3d(x, 0, z);
}

}  // namespace

void ShowRunway(double lat, double lon, double elevation, double heading, double length,
                double width, std::string_view label) {
  const double e =
      Sign(lon - ViewLon) * DistanceNM(ViewLat, ViewLon, ViewLat + kNudge, lon) * ViewScale;
  const double n = Sign(lat - ViewLat) * DistanceNM(ViewLat, ViewLon, lat, ViewLon) * ViewScale;
  PushMatrix();
  glTranslated(-e, -elevation / kFeetPerMetre, -n);
  glRotated(heading, 0, 1, 0);
  const double L = length / 4, W = width / 4;

  // Surface: two halves, darker at the ends, lighter along the middle line.
  glBegin(GL_QUADS);
  glColor4f(0.1f, 0.1f, 0.1f, 0.5f);
  V(L, -W);
  V(L, 0);
  glColor4f(0.3f, 0.3f, 0.3f, 0.5f);
  V(0, 0);
  V(0, -W);
  glColor4f(0.1f, 0.1f, 0.1f, 0.5f);
  V(-L, -W);
  V(-L, 0);
  glColor4f(0.3f, 0.3f, 0.3f, 0.4f);
  V(0, 0);
  V(0, -W);
  glEnd();

  glColor4f(0.8f, 0.8f, 0.8f, 0.4f);
  glLineWidth(2);
  glBegin(GL_LINE_LOOP);
  V(L, 0);
  V(-L, 0);
  V(-L, -W);
  V(L, -W);
  glEnd();
  glLine3D(0, 0, -W, 0, 0, 0);

  ColorGreen();  // the two long edges
  glLine3D(-L, 0, -W, L, 0, -W);
  glLine3D(-L, 0, 0, L, 0, 0);

  ColorLightGrey();
  glRotated(90, -1, 0, 0);  // the label lies flat on the runway
  glRotated(180, 0, 1, 0);
  const size_t end = label.find_last_not_of(' ');
  glTextCenter(end == std::string_view::npos ? std::string_view() : label.substr(0, end + 1), 0, 40,
               0, L);
  PopMatrix();
}
