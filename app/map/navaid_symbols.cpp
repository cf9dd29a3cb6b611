/*
 * Draws each symbol by moving to its position and replaying compiled shape lists. The single-shape
 * symbols go through OneShape; the VOR and waypoint ones call Place themselves, as they need
 * several lists or a colour. Place changes the current matrix, so it must run between a push and
 * its pop.
 */
#include "app/map/navaid_symbols.h"

#include <GL/gl.h>

#include <cmath>

#include "app/core/convert.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/list_numbers.h"

namespace {

// Translation to the position, line width, symbol transform, then the
// shapes; the caller has pushed.
void Place(double lat, double lon, float width) {
  glTranslated(60 * lon, 60 * lat, 0);
  glLineWidth(width);
  glCallList(kSymbolTransformList);
}

void OneShape(double lat, double lon, float width, unsigned shape) {
  PushMatrix();
  Place(lat, lon, width);
  glCallList(shape);
  PopMatrix();
}

}  // namespace

void glFixSymbol(double lat, double lon) {
  OneShape(lat, lon, 2, kTriangleList);
}

void glNdbSymbol(double lat, double lon) {
  OneShape(lat, lon, 2, kTriangleList);
}

void glIcaSymbol(double lat, double lon) {
  OneShape(lat, lon, 1, kAirportCircleList);
}

void glVorSymbol(double lat, double lon, double kind) {
  PushMatrix();
  Place(lat, lon, 2);
  // A class value too large for a whole number selects no shape.
  const double r = RoundHalfEven(kind);
  // fmod drops the tens, so 13 gives 3 and draws lobes and hexagon. The fallback 8 is neither 0
  // nor has bit 1, 2 or 4, so nothing is drawn.
  const int m = std::isfinite(r) && std::fabs(r) < 2e9 ? static_cast<int>(std::fmod(r, 10.0)) : 8;
  if (m == 0) glCallList(kVorList);
  if (m & 1) glCallList(kVorLobesList);
  if (m & 2) glCallList(kVorHexList);
  if (m & 4) {
    glCallList(kVorLobesList);
    glCallList(kVorSmallHexList);
  }
  PopMatrix();
}

void glWptSymbol(double lat, double lon) {
  // Written as a negated test so that NaN, which fails every comparison, also returns here.
  if (!(std::fabs(lon) < 180 && std::fabs(lat) < 180)) return;
  PushMatrix();
  glColor3f(0.3f, 0.3f, 0.3f);
  Place(lat, lon, 3);
  glCallList(kStarList);
  PopMatrix();
  PushMatrix();
  glColor3f(1.0f, 0.5f, 1.0f);
  Place(lat, lon, 2);
  glCallList(kStarList);
  PopMatrix();
}

double ZeroResult(const double&, const double&) {
  return 0;
}

void EmptyPair(double, double) {}
