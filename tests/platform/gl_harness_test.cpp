// The offscreen GL harness against real OpenGL: a display list and a
// GLU-tessellated concave polygon, checked by pixels and by feedback.
#include "tests/support/gl_harness.h"
#include "app/navdata/navdata_state.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using vt::test::FeedbackItem;
using vt::test::GlHarness;

// An "L": 60 wide along the bottom, 60 high on the left, arms 20 thick. The
// notch (20..60, 20..60) is outside the shape, so a convex fill would be wrong.
const std::array<std::array<double, 3>, 6> kL = {
    {{10, 10, 0}, {70, 10, 0}, {70, 30, 0}, {30, 30, 0}, {30, 70, 0}, {10, 70, 0}}};

void APIENTRY OnBegin(GLenum type) {
  glBegin(type);
}
void APIENTRY OnVertex(void* data) {
  glVertex3dv(static_cast<const GLdouble*>(data));
}
void APIENTRY OnEnd() {
  glEnd();
}

double PolygonArea(const FeedbackItem& p) {
  double a = 0;
  for (size_t i = 0; i < p.v.size(); ++i) {
    const auto& u = p.v[i];
    const auto& w = p.v[(i + 1) % p.v.size()];
    a += u.x * w.y - w.x * u.y;
  }
  return std::fabs(a) / 2;
}

TEST(GlHarness, DrawsListAndTessellatedConcavePolygon) {
  GlHarness gl(128, 96);
  ASSERT_TRUE(gl.ok()) << gl.error();
  gl.Clear();

  // A list with a green square at (90..110, 60..80).
  const GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  glColor3f(0, 1, 0);
  glRectf(90, 60, 110, 80);
  glEndList();
  EXPECT_TRUE(GlHarness::IsList(list));
  EXPECT_FALSE(GlHarness::IsList(list + 1));

  auto drawL = [] {
    GLUtesselator* t = gluNewTess();
    gluTessCallback(t, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(OnBegin));
    gluTessCallback(t, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(OnVertex));
    gluTessCallback(t, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(OnEnd));
    glColor3f(1, 0, 0);
    gluTessBeginPolygon(t, nullptr);
    gluTessBeginContour(t);
    for (const auto& p : kL)
      gluTessVertex(t, const_cast<GLdouble*>(p.data()), const_cast<GLdouble*>(p.data()));
    gluTessEndContour(t);
    gluTessEndPolygon(t);
    gluDeleteTess(t);
  };
  glCallList(list);
  drawL();

  struct Probe {
    const char* name;
    int x, y;
    float r, g;
  };
  const Probe probes[] = {
      {"bottom arm", 60, 20, 1, 0},        {"left arm", 20, 60, 1, 0},
      {"notch stays empty", 50, 50, 0, 0}, {"outside", 80, 5, 0, 0},
      {"list square", 100, 70, 0, 1},
  };
  for (const auto& p : probes) {
    SCOPED_TRACE(p.name);
    const auto c = gl.ReadPixel(p.x, p.y);
    EXPECT_FLOAT_EQ(c.r, p.r);
    EXPECT_FLOAT_EQ(c.g, p.g);
  }

  // Feedback: the tessellation covers exactly the L's area with its own
  // corners, and the list gives one quad-shaped polygon in green.
  const auto items = gl.CaptureFeedback([&] {
    drawL();
    glCallList(list);
  });
  const auto polys = vt::test::PolygonsOf(items);
  ASSERT_FALSE(polys.empty());
  double redArea = 0, greenArea = 0;
  for (const auto& p : polys) {
    if (p.v[0].color.g > 0.5f) {
      greenArea += PolygonArea(p);
      continue;
    }
    redArea += PolygonArea(p);
    for (const auto& v : p.v) {
      bool corner = false;
      for (const auto& c : kL) corner |= (v.x == c[0] && v.y == c[1]);
      EXPECT_TRUE(corner) << v.x << "," << v.y;
      EXPECT_FLOAT_EQ(v.color.r, 1);
    }
  }
  EXPECT_DOUBLE_EQ(redArea, 60 * 20 + 20 * 40);
  EXPECT_DOUBLE_EQ(greenArea, 20 * 20);
  EXPECT_TRUE(GlHarness::DrainErrors().empty());
  glDeleteLists(list, 1);
}

TEST(GlHarness, FeedbackSplitsLineLoopsAndReportsErrors) {
  GlHarness gl(64, 64);
  ASSERT_TRUE(gl.ok()) << gl.error();
  const auto items = gl.CaptureFeedback([] {
    glBegin(GL_LINE_LOOP);
    glVertex2f(1, 2);
    glVertex2f(11, 2);
    glVertex2f(11, 12);
    glEnd();
  });
  const auto lines = vt::test::LinesOf(items);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_FLOAT_EQ(lines[0].v[0].x, 1);
  EXPECT_FLOAT_EQ(lines[2].v[0].x, 11);
  EXPECT_FLOAT_EQ(lines[2].v[1].y, 2);  // the loop closes back to the start

  glEnable(0x1234);  // not an enable cap
  EXPECT_EQ(GlHarness::DrainErrors(), std::vector<GLenum>{GL_INVALID_ENUM});
  EXPECT_TRUE(GlHarness::DrainErrors().empty());
}

}  // namespace
