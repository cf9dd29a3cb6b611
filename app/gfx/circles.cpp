#include "app/gfx/circles.h"

#include <GL/gl.h>

#include <cmath>

#include "app/core/map_centre.h"
#include "app/core/map_frame_state.h"
#include "app/core/settings_state.h"
#include "app/core/trig.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/gl_check.h"
#include "app/gfx/text_codes.h"

namespace {

// Map-text transform the painter rebuilds every frame: orients and sizes
// glyphs for the map's rotation and zoom.
constexpr unsigned kMapTextList = 6;
constexpr unsigned kFilledGlyphs = 1000, kOutlineGlyphs = 2000;

void Vertex(double x, double y) {
  glVertex2f(static_cast<float>(x), static_cast<float>(y));
}

void Segment(double x1, double y1, double x2, double y2) {
  Vertex(x1, y1);
  Vertex(x2, y2);
}

// The text's glyphs one by one; each glyph list ends by moving past the
// glyph, so the frame is left after the last one. Codes without a list
// (outside 32..201) draw nothing.
void CallGlyphs(const std::string& text, unsigned base) {
  for (unsigned char c : text) glCallList(base + c);
}

bool IsBlank(const std::string& s) {
  return s.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

void gldCircle(double cx, double cy, double r) {
  CheckError();
  glLineWidth(2);
  glBegin(GL_LINE_LOOP);
  for (int a = 0; a <= 360; a += 10) Vertex(cx + r * MyCos(a), cy + r * MySin(a));
  glEnd();
  CheckError();
}

void glCircle(double x, double y, double& r, double heading, double speed) {
  const double zoom = std::fabs(Settings.Zoom);
  // Drawn in map units at the target: the local scale keeps the ring round
  // and the vector at its true direction, however the map is turned.
  const LocalScale local = MapLocalScale();
  const double xs = local.x, ys = local.y;
  glLineWidth(2);
  r = r * (zoom / 500) * 6;
  glBegin(GL_LINE_LOOP);
  for (int a = 0; a <= 360; a += 20) Vertex(x + r * MyCos(a) * xs, y + r * MySin(a) * ys);
  glEnd();
  if (heading != 0) {
    const double t = 450 - heading;  // compass heading as a counter-clockwise angle
    glBegin(GL_LINES);
    Vertex(x + r * MyCos(t) * xs, y + r * MySin(t) * ys);
    // A zero zoom leaves no length to scale: the vector keeps the ring's
    // radius (a failing step is skipped).
    const double len = r * Settings.CircleStep * (speed / 900) * 5 / (zoom / 300);
    if (std::isfinite(len)) r = len;
    Vertex(x + r * MyCos(t) * xs, y + r * MySin(t) * ys);
    glEnd();
  }
  glLineWidth(2);
}

void glTrafficSymbol(const std::string& label, std::string secondLine, double lat, double lon,
                     double heading, double altitude, double verticalSpeed, double speed) {
  (void)altitude;  // shown by the traffic list, not drawn here
  const double mx = lon * 60, my = lat * 60;
  PushMatrix();
  glTranslated(mx, my, 0);
  double r = 1;
  glCircle(0, 0, r, heading, speed);
  glCallList(kMapTextList);
  // One em is one font height of the map-text transform.
  gfx_text::TraceText("glTrafficSymbol", label, 0, mx, my, 1);
  CallGlyphs(label, kFilledGlyphs);
  // Climb or descent arrow right after the label, in font-height units.
  glLineWidth(2);
  if (verticalSpeed > 300) {
    glBegin(GL_LINES);
    Segment(0.3, 0, 0.3, 0.6);
    Segment(0.1, 0.4, 0.3, 0.6);
    Segment(0.5, 0.4, 0.3, 0.6);
    glEnd();
  } else if (verticalSpeed < -300) {
    glBegin(GL_LINES);
    Segment(0.3, 0, 0.3, 0.6);
    Segment(0.1, 0.2, 0.3, 0);
    Segment(0.5, 0.2, 0.3, 0);
    glEnd();
  }
  glLineWidth(1);
  if (Settings.FontSmooth == 1) {
    PopMatrix();
    PushMatrix();
    glTranslated(mx, my, 0);
    glCallList(kMapTextList);
    glLineWidth(0.1f);
    CallGlyphs(label, kOutlineGlyphs);
  }
  PopMatrix();

  if (IsBlank(secondLine)) return;
  secondLine = "  " + secondLine;
  PushMatrix();
  glTranslated(mx, my, 0);
  glCallList(kMapTextList);
  glTranslatef(0, -1, 0);
  gfx_text::TraceText("glTrafficSymbol", secondLine, 0, mx, my, 1);
  CallGlyphs(secondLine, kFilledGlyphs);
  if (Settings.FontSmooth == 1) {
    PopMatrix();
    PushMatrix();
    glTranslated(mx, my, 0);
    glCallList(kMapTextList);
    glLineWidth(0.1f);
    glTranslatef(0, -1, 0);
    CallGlyphs(secondLine, kOutlineGlyphs);
  }
  PopMatrix();
}
