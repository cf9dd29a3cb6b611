#include "app/map/vertical_profile.h"

#include <GL/gl.h>

#include <cmath>
#include <string>

#include "app/core/text_utils.h"
#include "app/core/aircraft_state.h"
#include "app/core/settings_state.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/page_placement.h"
#include "app/gfx/pens.h"
#include "app/gfx/scissor.h"
#include "app/gfx/text.h"
#include "app/gfx/tiles.h"
#include "app/core/trig.h"
#include "app/gfx/gl_check.h"
#include "app/map/route_state.h"

namespace {

constexpr double kFullAlt = 50000;  // feet at the top edge in the widest view

void Grey() { glColor3f(0.5f, 0.5f, 0.5f); }

void PlaceProfileBox() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-1, 1, -1, 1, 1, 1000000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Where the page frame draws its pages (moved and made smaller to fit a
  // narrow or low window), so the scale stays inside the page area as the
  // buttons round it do and the profile's clip box meets its lines.
  const PagePlacement at = FittedPagePlacement();
  glTranslated(at.x, at.y, at.z);
  glScaled(1.25, 1.25, 1.25);
  glTranslated(-200, -90, 0);
}

// The altitude right-aligned in 5 characters ("    0", " 5000", "10000").
std::string AltitudeLabel(double h) {
  const std::string s = "    " + std::to_string(static_cast<long long>(h));
  return s.substr(s.size() - 5);
}

void DrawScale() {
  for (double h = 0; h <= VPathAltShown + 5000; h += 5000) {
    const double y = h / VPathAltShown * 160;
    if (y - 3 < 161) {
      glgText(AltitudeLabel(h), -25, static_cast<float>(y - 3), 0, 8);
      glLine2D(-5, y, 400, y);
    }
  }
}

// A green line from the ground up to (x, y), then light grey again.
void LevelMark(double x, double y) {
  ColorGreen();
  glLine2D(x, 0, x, y);
  ColorLightGrey();
}

void DrawProfile() {
  VPathTop = 0;
  const double perNm = 4 * kFullAlt / VPathAltShown;  // profile units per NM
  double px = 0, py = 0;
  bool level = false, levelBefore = false;  // the last segment, the one before
  double lastLabelX = 0;
  // The table ends with a blank element after the route's last record.
  for (size_t i = 1; i + 1 < Route.size(); ++i) {
    const RouteRecord& r = Route[i];
    if (r.Distance > VPathTop) VPathTop = r.Distance;
    const double x = (r.Distance - VPathRangeShown) * perNm;
    double y = std::fabs(r.Altitude) / VPathAltShown * 160;
    const std::string_view ident = TrimBlanks(r.Ident.view());
    if (ident.empty()) {
      glLine2D(px, py, x, y);
      // The end of a level stretch, and the end of a single level segment.
      if (level && y != py) LevelMark(px, py);
      if (level && !levelBefore) LevelMark(px, py);
      levelBefore = level;
      level = y == py;
      px = x;
      py = y;
    } else {
      // Labels closer than 5 units step down 3 so that they stay legible.
      if (std::fabs(lastLabelX - x) < 5)
        y -= 3;
      else
        lastLabelX = x;
      ColorLightGrey();
      glgText(ident, static_cast<float>(x), static_cast<float>(y + 1), 0, 8);
      glLineWidth(2);
      glLine2D(x, 0, x, y);
    }
  }
}

void DrawScrollBar() {
  if (VPathTop == 0) return;
  ColorLightGrey();
  glLineWidth(2);
  glBox(0, 155, 400, 160);
  ColorGreen();
  glBox(VPathRangeShown / VPathTop * 400, 156,
        (VPathAltShown / kFullAlt * 100 + VPathRangeShown) / VPathTop * 400, 159);
}

}  // namespace

void glVPath(double, double) {
  PlaceProfileBox();
  ColorLightGrey();
  glLineWidth(2);
  glBox(0, 0, 400, 160);
  Grey();
  if (VPathAlt == 0) VPathAlt = kFullAlt;
  VPathRangeShown += (VPathRange - VPathRangeShown) / 4;
  VPathAltShown += (VPathAlt - VPathAltShown) / 4;
  DrawScale();
  ScissorSet10(-250, -120, 500, 240);
  DrawProfile();
  ScissorReSet();
  DrawScrollBar();
  CheckError();
}

void DrawVPathPage() {
  PushMatrix();
  // The profile is the aircraft's (the drawing takes its position from the
  // flight plan and does not use these).
  glVPath(AcftReadLat, AcftReadLon);
  PopMatrix();
  ScissorReSet();
}
