// The map's dashed range circle: two stippled loops and the label.
#include <cmath>

#include "app/gfx/pens.h"
#include "app/core/geodesy.h"
#include "tests/gfx/text_fixture.h"
#include "app/gfx/gfx_state.h"

namespace {

class RangeCircle : public vt::test::TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    glNewList(6, GL_COMPILE);  // stand-in for the painter's map-text list
    glScalef(2, 2, 0);
    glEndList();
  }
  void TearDown() override {
    glDeleteLists(6, 1);
    TextTest::TearDown();
  }
  static void CentreOn(double lat, double lon) {
    glTranslatef(128, 128, 0);
    glScalef(0.5f, 0.5f, 1);
    glTranslatef(static_cast<float>(-lon * 60), static_cast<float>(-lat * 60), 0);
  }
  static void ExpectRed() {
    const auto c = CurrentColour();
    EXPECT_EQ(c[0], 1);
    EXPECT_EQ(c[1], 0);
  }
};

TEST_F(RangeCircle, TwoDashedLoopsAndTheLabel) {
  const double lat = 50, lon = 8;
  // Map units are minutes of arc: centre at pixel (128, 128), half a pixel
  // per minute, so the circle (100 minutes north-south, 155 east-west at
  // 50 N) stays in the window.
  CentreOn(lat, lon);
  glEnable(GL_LINE_STIPPLE);  // on before: off after all the same
  glLineStipple(1, 0xFFFF);
  const auto items = gl().CaptureFeedback([&] {
    TextTraceLog.clear();
    SegCircle(lon, lat, 100);
  });
  const auto lines = vt::test::LinesOf(items);
  ASSERT_EQ(lines.size(), 2u * 37);  // two closed loops of 37 points
  for (int loop = 0; loop < 2; ++loop) {
    SCOPED_TRACE(loop);
    const auto& first = lines[loop * 37];
    const auto& last = lines[loop * 37 + 36];
    // The point for 360 repeats the point for 0: the closing segment is a point.
    EXPECT_FLOAT_EQ(last.v[0].x, first.v[0].x);
    EXPECT_FLOAT_EQ(last.v[1].y, first.v[0].y);
    EXPECT_FLOAT_EQ(first.v[0].color.r, loop == 0 ? 0.0f : 1.0f);
  }
  // The vertex for course 90 from LatLonToMap.
  double la = lat, lo = lon;
  LatLonToMap(la, lo, 90, 100);
  EXPECT_NEAR(lines[9].v[0].x, 128 + (lo - lon) * 30, 1e-3);
  EXPECT_NEAR(lines[9].v[0].y, 128 + (la - lat) * 30, 1e-3);

  EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
  EXPECT_EQ(vt::test::GlInt(GL_LINE_STIPPLE_PATTERN), 0x00FF);
  EXPECT_EQ(vt::test::GlInt(GL_LINE_STIPPLE_REPEAT), 2);
  EXPECT_FLOAT_EQ(LineWidth(), 2);
  ExpectRed();

  ASSERT_EQ(TextTraceLog.size(), 1u);
  EXPECT_EQ(TextTraceLog[0].text, "100 NM");
  la = lat, lo = lon;
  LatLonToMap(la, lo, -4, 100);
  EXPECT_NEAR(TextTraceLog[0].x, lo * 60, 1e-9);
  EXPECT_NEAR(TextTraceLog[0].y, la * 60, 1e-9);
}

TEST_F(RangeCircle, DashesShowAsGaps) {
  CentreOn(50, 8);
  SegCircle(8, 50, 100);
  // Pixels on the circle all round: red dashes with gaps between.
  int red = 0, other = 0;
  for (int c = 0; c < 360; c += 2) {
    double la = 50, lo = 8;
    LatLonToMap(la, lo, c, 100);
    const auto p = gl().ReadPixel(int(std::lround(128 + (lo - 8) * 30)),
                                  int(std::lround(128 + (la - 50) * 30)));
    (p.r > 0.5f && p.g < 0.5f ? red : other) += 1;
  }
  EXPECT_GT(red, 180 / 4);
  EXPECT_GT(other, 180 / 4);
}

}  // namespace
