// The head-up display's readouts as drawn on the HUD page (the program's
// own window and fonts, the page frame of the painter): the rolling digits
// show through a window one row high inside their boxes, never above,
// below or beside them.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/hud.h"
#include "app/gfx/page_placement.h"
#include "tests/support/page_station.h"

namespace {

// A rectangle in view units of the head-up display (its origin at the
// page's).
struct Region {
  const char* name;
  double x1, y1, x2, y2;
};

// Green pixels (the view's ink) inside a region of the picture.
int GreenIn(const std::vector<uint8_t>& rgb, int w, int h, const Region& r) {
  GLdouble mv[16], pr[16];
  GLint vp[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, pr);
  glGetIntegerv(GL_VIEWPORT, vp);
  GLdouble ax = 0, ay = 0, bx = 0, by = 0, z = 0;
  gluProject(r.x1, r.y1, 0, mv, pr, vp, &ax, &ay, &z);
  gluProject(r.x2, r.y2, 0, mv, pr, vp, &bx, &by, &z);
  int green = 0;
  for (int y = std::max(0, static_cast<int>(std::ceil(ay))); y < std::min<double>(h, by); ++y)
    for (int x = std::max(0, static_cast<int>(std::ceil(ax))); x < std::min<double>(w, bx); ++x) {
      const uint8_t* p = &rgb[(static_cast<size_t>(h - 1 - y) * w + x) * 3];
      if (p[1] > 100 && p[0] < 80 && p[2] < 80) ++green;
    }
  return green;
}

TEST(HudReadoutPicture, TheRollingDigitsStayInTheirWindowsInsideTheBoxes) {
  vt_test::PageStation station(VT_BIN_DIR, VT_SOURCE_DIR "/data");
  ASSERT_TRUE(station.started());
  // The size the offscreen drawable keeps (its surface is not resized).
  station.Resize(640, 480);
  station.Paint("HUD");

  // Inside the boxes, clear of their outlines (2 pixels wide): the bands
  // above and below the digits' row, and the page right of the altitude
  // box. The speed's row spans y = -5.7..6.8, the altitude's -5.2..8.4.
  const Region speedAbove{"above the speed's row", -194, 8.3, -171, 12.2};
  const Region speedBelow{"below the speed's row", -194, -12.2, -171, -7.0};
  const Region altitudeBelow{"below the altitude's row", 196, -8.7, 231, -5.6};
  const Region altitudeRight{"right of the altitude box", 236, -9, 250, 9};
  struct Row {
    const char* name;
    double alt, ias;
    std::vector<Region> clear;
  } rows[] = {
      // At 0 kt the ones drum holds 1 above the 0 and the 1 of -1 below it:
      // shown, they made a bar through the last digit.
      {"0 kt at rest, 5480 ft at rest", 5480, 0, {speedAbove, speedBelow, altitudeBelow, altitudeRight}},
      {"245.3 kt rolling, 12400 ft (five digits)", 12400, 245.3,
       {speedAbove, speedBelow, altitudeBelow, altitudeRight}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The painter's page frame, the view alone on black.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 20000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const PagePlacement at = FittedPagePlacement();
    glTranslated(at.x, at.y, at.z);
    AcftAlt = r.alt;
    AcftRadAlt = 5000;
    AcftIAS = r.ias;
    crtHUD(0, 0);
    int w = 0, h = 0;
    const std::vector<uint8_t> rgb = station.Pixels(w, h);
    ASSERT_EQ(rgb.size(), static_cast<size_t>(w) * h * 3);
    // The digits are drawn at all: the row itself has ink.
    EXPECT_GT(GreenIn(rgb, w, h, {"the speed's row", -194, -4, -171, 5}), 10);
    EXPECT_GT(GreenIn(rgb, w, h, {"the altitude's row", 196, -4, 231, 6}), 10);
    for (const Region& c : r.clear) EXPECT_EQ(GreenIn(rgb, w, h, c), 0) << c.name;
  }
}

}  // namespace
