#include "app/gfx/radio_bearing.h"

#include <GL/gl.h>

#include "app/core/aircraft_state.h"
#include "app/core/link_api.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/compass_lists.h"
#include "app/gfx/pens.h"
#include "app/core/radio_state.h"
#include "app/navdata/radio_decode.h"
#include "app/navdata/radio_state.h"

namespace {

constexpr float kCardScale = 0.65f;  // the card's size against its list

// Needles point along +x before they are turned; units of the caller.
void SingleNeedle() {
  glLine2D(-73, 1, 60, 1);
  glLine2D(-73, -1, 60, -1);
  glTriangle2D(76, 0, 60, 10, 60, -10);
  glTriangleOutline(76, 0, 60, 10, 60, -10);
}

void DoubleNeedle() {
  glLine2D(-50, 6, 50, 6);
  glLine2D(-50, -6, 50, -6);
  glLine2D(50, -6, 60, 0);
  glLine2D(-50, -6, -60, 0);
  glLine2D(50, 6, 60, 0);
  glLine2D(-50, 6, -60, 0);
  glLine2D(-60, 0, -73, 0);
  glTriangleOutline(78, 0, 60, 12, 60, -12);
}

// Turns to the angle (degrees, counter-clockwise from +x), draws, turns back.
void Needle(bool shown, double angle, void (*shape)()) {
  if (!shown) return;
  glRotated(angle, 0, 0, 1);
  shape();
  glRotated(-angle, 0, 0, 1);
}

}  // namespace

void crtNavs(float x, float y) {
  // The indicator draws none of these values; the call keeps them fresh
  // for the radio pages.
  zq::fsComXpdrEx(ComXpdrOut1, ComXpdrOut2, ComXpdrOut3, ComXpdrOut4);

  glPushMatrix();
  glTranslatef(x, y, 0);
  glScalef(kCardScale, kCardScale, 0);
  glRotated(AcftHdg, 0, 0, 1);
  // The card's list holds no colour of its own: light grey, whatever the
  // frame drew last.
  ColorLightGrey();
  glCallList(kCompassCardList);
  glRotated(-AcftHdg, 0, 0, 1);
  glScalef(1 / kCardScale, 1 / kCardScale, 0);

  glLineWidth(2);
  ColorGreen();
  // A NAV needle points to the station: the radial plus 180, relative to
  // the heading, turned from compass degrees (clockwise from up) to
  // OpenGL's counter-clockwise from +x.
  Needle(RadioStatusBit(RadioStatus, 1), 90 - (NavsOut6 + 180 - AcftHdg), SingleNeedle);
  Needle(RadioStatusBit(RadioStatus, 2), 90 - (NavsOut14 + 180 - AcftHdg), DoubleNeedle);
  // ADF bearings are relative to the nose already.
  ColorSkyBlue();
  Needle(RadioStatusBit(RadioStatus, 3), 90 - NavsOut16, SingleNeedle);
  Needle(RadioStatusBit(RadioStatus, 11), 90 - Adf2Out2, DoubleNeedle);
  glPopMatrix();
}
