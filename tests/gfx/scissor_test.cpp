#include "app/gfx/scissor.h"

#include <array>

#include "app/core/settings_state.h"
#include "app/gfx/view_coords.h"
#include "app/core/geodesy.h"
#include "tests/support/gl_fixture.h"
#include "app/gfx/gfx_state.h"

namespace {

using Box = std::array<int, 4>;

class Scissor : public vt::test::GlTest {
 protected:
  void TearDown() override {
    ClientWidth = ClientHeight = 0;
    WindowMaximised = false;
    FullScreenMode = false;
    iMenuX = iMenuY = iMenuZ = iMenuXFull = iMenuYFull = iMenuZFull = 0;
    glScissor(0, 0, kWidth, kHeight);
    glDisable(GL_SCISSOR_TEST);
  }
  static Box CurrentBox() {
    Box b{};
    glGetIntegerv(GL_SCISSOR_BOX, b.data());
    return b;
  }
};

// The box is where the page rectangle is drawn: the frustum of half-width
// 1 at depth 1 through the square viewport, under the page placement
// fitted to the window; each edge rounded to a whole pixel.
TEST_F(Scissor, PageRectanglesClipToTheirPixels) {
  struct Row {
    const char* name;
    int w, h;
    bool fullScreen;
    double a, b, c, d;
    Box want;
  };
  const Row rows[] = {
      // 500 * (1 - 140 / 390) = 320.5, 500 * (1 - 80 / 390) = 397.4,
      // 500 * (1 -+ 85 / 390) = 391.0 and 609.0.
      {"square window: the rectangle's own pixels", 1000, 1000, false, -140, -85, 60, 170,
       {321, 391, 76, 218}},
      {"a negative size reaches the other way", 1000, 1000, false, -80, 85, -60, -170,
       {321, 391, 76, 218}},
      // The pages move 15.65 units down to end above the window's top
      // (0.465 x 390 - 197); the viewport starts 224 pixels below.
      {"16:9: the placement fitted to the window", 1280, 720, false, -140, -85, 60, 170,
       {410, 251, 99, 279}},
      // Full screen at depth 330 would cut the page's sides: drawn at
      // 712 / 1.98 = 359.6 instead, and 29.8 units down.
      {"full screen: the full-screen placement, fitted", 1280, 720, true, -140, -85, 60, 170,
       {391, 212, 107, 302}},
      // 500 * (1 + 197 / 390) = 752.6: the page area's top edge.
      {"never beyond the page area", 1000, 1000, false, -140, -85, 60, 500, {321, 391, 76, 362}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    ClientWidth = r.w;
    ClientHeight = r.h;
    FullScreenMode = r.fullScreen;
    iMenuZ = -390;
    iMenuZFull = -330;
    glScissor(1, 2, 3, 4);
    ScissorSet(r.a, r.b, r.c, r.d);
    EXPECT_EQ(CurrentBox(), r.want);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST)) << "the parts are clipped to their boxes";
    ScissorSet10(r.a, r.b, r.c, r.d);
    EXPECT_EQ(CurrentBox(), r.want) << "the instrument parts' name for the same box";
  }
}

TEST_F(Scissor, ResetCoversTheClientArea) {
  ClientWidth = 1024;
  ClientHeight = 768;
  ScissorSet(0, 0, 10, 10);
  ScissorReSet();
  EXPECT_EQ(CurrentBox(), (Box{0, 0, 1024, 768}));
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

// The 3-D view coordinates need no OpenGL.
TEST(ViewCoords, OneAxisDistancesSignedWestAndSouthPositive) {
  ViewLat = 47;
  ViewLon = 8;
  struct Row {
    const char* name;
    double scale;
    double (*fn)(double);
    double arg, want;
  };
  const double oneDegreeNorth = DistanceNM(47, 8, 48, 8);
  const double halfDegreeWest = DistanceNM(47, 8, 47 + 0.0000000001, 7.5);
  const Row rows[] = {
      {"one degree north", 1852, cshowLat, 48, -1852 * oneDegreeNorth},
      {"one degree south is positive", 1852, cshowLat, 46, 1852 * DistanceNM(47, 8, 46, 8)},
      {"the origin's longitude is 0", 1852, cshowLon, 8, 0},
      {"west of the origin is positive", 1852, cshowLon, 7.5, 1852 * halfDegreeWest},
      {"east is negative", 1852, cshowLon, 8.5, -1852 * DistanceNM(47, 8, 47 + 0.0000000001, 8.5)},
      {"scale 0 gives 0", 0, cshowLat, 48, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    ViewScale = r.scale;
    EXPECT_DOUBLE_EQ(r.fn(r.arg), r.want);
  }
  EXPECT_GT(halfDegreeWest, 20);  // about 30 NM at 47 N, not a degenerate 0
  ViewLat = ViewLon = ViewScale = 0;
}

}  // namespace
