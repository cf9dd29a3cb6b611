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
  }
  static Box CurrentBox() {
    Box b{};
    glGetIntegerv(GL_SCISSOR_BOX, b.data());
    return b;
  }
};

TEST_F(Scissor, PageRectanglesToPixels) {
  struct Row {
    const char* name;
    int w, h;
    bool fullScreen, maximised;
    double z, zFull;
    void (*fn)(double, double, double, double);
    double a, b, c, d;
    Box want;
  };
  const Row rows[] = {
      {"1280x720 ScissorSet",
       1280,
       720,
       false,
       false,
       -390,
       -330,
       ScissorSet,
       -140,
       -85,
       60,
       170,
       {410, 277, 98, 279}},
      {"1280x720 ScissorSet10 gives the same box",
       1280,
       720,
       false,
       false,
       -390,
       -330,
       ScissorSet10,
       -140,
       -85,
       60,
       170,
       {410, 277, 98, 279}},
      {"1000x1000 ScissorSet still subtracts 224",
       1000,
       1000,
       false,
       false,
       -390,
       -330,
       ScissorSet,
       -140,
       -85,
       60,
       170,
       {321, 167, 77, 218}},
      {"1000x1000 ScissorSet10 corrects the left edge by 0",
       1000,
       1000,
       false,
       false,
       -390,
       -330,
       ScissorSet10,
       -140,
       -85,
       60,
       170,
       {321, 391, 77, 218}},
      // Full-screen placement needs a maximised window for ScissorSet...
      {"full screen, not maximised: windowed placement",
       1280,
       720,
       true,
       false,
       -390,
       -330,
       ScissorSet,
       -140,
       -85,
       60,
       170,
       {410, 277, 98, 279}},
      {"full screen and maximised: full placement",
       1280,
       720,
       true,
       true,
       -390,
       -330,
       ScissorSet,
       -140,
       -85,
       60,
       170,
       {368, 251, 116, 330}},
      // ...but not for ScissorSet10.
      {"ScissorSet10 full placement without maximising",
       1280,
       720,
       true,
       false,
       -390,
       -330,
       ScissorSet10,
       -140,
       -85,
       60,
       170,
       {368, 251, 116, 330}},
      {"Z of 0 is taken as 1",
       100,
       100,
       false,
       false,
       0,
       0,
       ScissorSet,
       0,
       0,
       1,
       1,
       {50, -174, 50, 50}},
      // 640 - 640 * 25 / -1280 = 652.5 and 640 - 640 * 19 / -1280 - 224 = 425.5.
      {"halves to even",
       1280,
       720,
       false,
       false,
       -1280,
       0,
       ScissorSet,
       25,
       19,
       1,
       1,
       {652, 426, 0, 0}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    ClientWidth = r.w;
    ClientHeight = r.h;
    FullScreenMode = r.fullScreen;
    WindowMaximised = r.maximised;
    iMenuZ = r.z;
    iMenuZFull = r.zFull;
    glScissor(1, 2, 3, 4);
    r.fn(r.a, r.b, r.c, r.d);
    EXPECT_EQ(CurrentBox(), r.want);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
  }
}

TEST_F(Scissor, NegativeSizeIsRefusedByOpenGLAndTheBoxStays) {
  ClientWidth = 1280;
  ClientHeight = 720;
  iMenuZ = -390;
  glScissor(1, 2, 3, 4);
  ScissorSet10(0, 0, -10, 10);
  EXPECT_EQ(CurrentBox(), (Box{1, 2, 3, 4}));
  EXPECT_EQ(vt::test::GlHarness::DrainErrors(), std::vector<GLenum>{GL_INVALID_VALUE});
}

TEST_F(Scissor, ResetCoversTheClientArea) {
  ClientWidth = 1024;
  ClientHeight = 768;
  ScissorReSet();
  EXPECT_EQ(CurrentBox(), (Box{0, 0, 1024, 768}));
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
