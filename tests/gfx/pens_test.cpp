/*
 * Draws with the line pens and small shape helpers and checks the vertices that OpenGL feedback
 * returns, in window pixels. The 2-D and 3-D pens share one current point in global state, so a
 * line of either kind starts where the last move or line ended, and the order of calls matters.
 * The arrow and bevel tests also check the colour, and the arrow test the line width and matrix
 * depth, that a helper leaves behind for its caller.
 */
#include "app/gfx/pens.h"

#include <array>
#include <vector>

#include "app/gfx/gfx_state.h"
#include "tests/support/gl_fixture.h"

namespace {

using Seg = std::array<float, 4>;  // x1, y1, x2, y2 in window pixels

class Pens : public vt::test::GlTest {
 protected:
  // Keeps the line items in drawing order and drops their depth; tests that need z read the
  // feedback items themselves.
  std::vector<Seg> Segments(const std::function<void()>& draw) {
    std::vector<Seg> out;
    for (const auto& l : vt::test::LinesOf(gl().CaptureFeedback(draw)))
      out.push_back({l.v[0].x, l.v[0].y, l.v[1].x, l.v[1].y});
    return out;
  }
};

TEST_F(Pens, TwoDPenDrawsFromTheCurrentPoint) {
  const auto segs = Segments([] {
    glMoveTo(10, 20);
    glLineTo(30, 40);
    glLineTo(50, 0);
  });
  EXPECT_EQ(segs, (std::vector<Seg>{{10, 20, 30, 40}, {30, 40, 50, 0}}));
  EXPECT_EQ(PenX, 50);
  EXPECT_EQ(PenY, 0);
}

TEST_F(Pens, ThreeDPenDrawsAtPenHeightAndSharesThePoint) {
  // Turn the frame so that OpenGL z shows as window y and OpenGL y as depth.
  PenHeight = 5;
  // Turning by -90 degrees about x maps (x, y, z) to (x, z, -y). The pen's second coordinate,
  // drawn along OpenGL z, becomes window y, and its height, drawn along OpenGL y, becomes eye z =
  // -5.
  const auto items = gl().CaptureFeedback([] {
    glPushMatrix();
    glRotatef(-90, 1, 0, 0);
    glMoveTo3(1, 2);
    glLineTo3(3, 4);
    glPopMatrix();
  });
  const auto lines = vt::test::LinesOf(items);
  ASSERT_EQ(lines.size(), 1u);
  const float depth5 = (5.0f / 1000 + 1) / 2;  // glOrtho(-1000, 1000): eye z = -5
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    EXPECT_FLOAT_EQ(lines[0].v[k].x, k ? 3 : 1);
    EXPECT_NEAR(lines[0].v[k].y, k ? 4 : 2, 1e-4);
    EXPECT_NEAR(lines[0].v[k].z, depth5, 1e-6);
  }
  EXPECT_EQ(PenZ, 5);

  // A 2-D line goes on from the 3-D pen's point.
  EXPECT_EQ(Segments([] { glLineTo(7, 8); }), (std::vector<Seg>{{3, 4, 7, 8}}));
}

TEST_F(Pens, ThreeDLineStartsAtTheHeightOfItsLastPoint) {
  PenHeight = 2;
  // The move stores height 2 with the point, so the later change of PenHeight affects the end of
  // the line but not its start.
  glMoveTo3(0, 0);
  PenHeight = 9;  // the line rises from height 2 to height 9
  const auto items = gl().CaptureFeedback([] {
    glPushMatrix();
    glRotatef(-90, 1, 0, 0);
    glLineTo3(10, 0);
    glPopMatrix();
  });
  const auto lines = vt::test::LinesOf(items);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(lines[0].v[0].z, (2.0f / 1000 + 1) / 2, 1e-6);
  EXPECT_NEAR(lines[0].v[1].z, (9.0f / 1000 + 1) / 2, 1e-6);
}

// Ticks reach 4 pixels to either side of both end points. They are horizontal just when x1 equals
// x2; a sloped line gets vertical ones, not perpendicular ones. The comparison is exact, so the
// order of segments and of their ends counts as well.
TEST_F(Pens, CrossMarkTicks) {
  struct Row {
    const char* name;
    float x1, y1, x2, y2;
    std::vector<Seg> want;
  };
  const Row rows[] = {
      {"vertical line, horizontal ticks",
       100,
       100,
       100,
       110,
       {{100, 100, 100, 110}, {104, 100, 96, 100}, {104, 110, 96, 110}}},
      {"horizontal line, vertical ticks",
       100,
       100,
       110,
       100,
       {{100, 100, 110, 100}, {100, 96, 100, 104}, {110, 96, 110, 104}}},
      {"sloped line, vertical ticks",
       100,
       100,
       120,
       130,
       {{100, 100, 120, 130}, {100, 96, 100, 104}, {120, 126, 120, 134}}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(Segments([&] { glCrossMark(r.x1, r.y1, r.x2, r.y2); }), r.want);
  }
}

TEST_F(Pens, OneShotPrimitives) {
  const auto items = gl().CaptureFeedback([] {
    glLine2D(1, 2, 3, 4);
    glPoint2D(5, 6);
    glTriangleOutline(10, 10, 20, 10, 15, 20);
    glTriangle2D(30, 30, 40, 30, 35, 40);
  });
  // One line, one point, three outline edges and one filled triangle; the indices below rely on
  // this order.
  ASSERT_EQ(items.size(), 1u + 1 + 3 + 1);
  EXPECT_EQ(items[1].kind, vt::test::FeedbackItem::kPoint);
  EXPECT_FLOAT_EQ(items[4].v[1].x, 10);  // the outline closes back to the start
  EXPECT_EQ(items[5].kind, vt::test::FeedbackItem::kPolygon);
  EXPECT_EQ(items[5].v.size(), 3u);
}

TEST_F(Pens, ArrowPointsAlongItsHeadingAndLeavesSkyBlueWidth2) {
  struct Row {
    const char* name;
    double heading;
    float tipX, tipY;
  };
  const Row rows[] = {{"north", 0, 100, 126}, {"east", 90, 126, 100}, {"south", 180, 100, 74}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // The tip lies 26 pixels from the centre, and headings turn clockwise from window up: 90 gives
    // x = 100 + 26.
    const auto segs = Segments([&] { glnArrow(100, 100, r.heading, 2, 0); });
    ASSERT_EQ(segs.size(), 7u);
    // The fifth vertex of the loop is the tip.
    EXPECT_NEAR(segs[4][0], r.tipX, 1e-3);
    EXPECT_NEAR(segs[4][1], r.tipY, 1e-3);
  }
  EXPECT_EQ(vt::test::GlFloat(GL_LINE_WIDTH), 2);
  GLfloat c[4];
  glGetFloatv(GL_CURRENT_COLOR, c);
  EXPECT_NEAR(c[1], 0.8, 1e-6);
  EXPECT_EQ(MatrixDepth, 0);
  EXPECT_EQ(vt::test::GlModelviewDepth(), 1);
}

TEST_F(Pens, ArrowTiltFoldsItTowardsTheViewer) {
  // A tilt of 60 degrees about -x shortens the arrow's y extent to half.
  const auto segs = Segments([] { glnArrow(100, 100, 0, 2, 60); });
  ASSERT_EQ(segs.size(), 7u);
  // 100 + 26 * cos 60 = 113.
  EXPECT_NEAR(segs[4][1], 113, 1e-3);
}

TEST_F(Pens, BevelFillsItsPanelAndLeavesTheDarkShade) {
  gl().Clear(1, 1, 1);
  glTranslatef(128, 0, 0);
  glBevel(40, 20, 0, 0, 5, 100);
  glLoadIdentity();
  // Without blending the last colour wins: black panel, white-ish top bevel.
  EXPECT_EQ(gl().ReadPixel(128, 100).r, 0);
  // Two pixels below the panel's top edge at y = 120.
  EXPECT_EQ(gl().ReadPixel(128, 118).r, 1);
  // The bevel does not restore the colour, so a caller has to set its own before drawing on.
  GLfloat c[4];
  glGetFloatv(GL_CURRENT_COLOR, c);
  EXPECT_NEAR(c[0], 0.3, 1e-6);
  EXPECT_NEAR(c[3], 0.6, 1e-6);
  const auto polys =
      vt::test::PolygonsOf(gl().CaptureFeedback([] { glBevel(40, 20, 0, 0, 5, 100); }));
  float minY = 1e9, maxY = -1e9;
  for (const auto& p : polys)
    for (const auto& v : p.v) minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
  EXPECT_FLOAT_EQ(minY, 80);  // shifted up by the offset 100
  EXPECT_FLOAT_EQ(maxY, 120);
}

}  // namespace
