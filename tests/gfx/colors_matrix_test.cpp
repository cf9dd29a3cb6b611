#include "app/gfx/colors_matrix.h"

#include "app/gfx/gl_check.h"
#include "app/gfx/gfx_state.h"
#include "app/core/trig.h"
#include "tests/support/gl_fixture.h"

namespace {

using vt::test::GlTest;

class DrawState : public GlTest {};

// The colour a vertex gets after a preset, as OpenGL reports it (clamped).
vt::test::Rgba DrawnColour(GlTest& t, void (*preset)()) {
  const auto items = t.gl().CaptureFeedback([&] {
    glColor4f(0.123f, 0.456f, 0.789f, 0.25f);  // a start colour no preset has
    preset();
    glBegin(GL_POINTS);
    glVertex2f(10, 10);
    glEnd();
  });
  return items.size() == 1 ? items[0].v[0].color : vt::test::Rgba{-1, -1, -1, -1};
}

TEST_F(DrawState, ColourPresetsSetTheirComponents) {
  struct Row {
    const char* name;
    void (*preset)();
    float r, g, b, a;
  };
  const Row rows[] = {
      {"ColorBlack", ColorBlack, 0, 0, 0, 1},
      {"ColorPaleBlue", ColorPaleBlue, 0.8f, 0.8f, 0.9f, 1},
      {"ColorLightGrey", ColorLightGrey, 0.9f, 0.9f, 0.9f, 1},
      {"ColorGreen", ColorGreen, 0, 1, 0, 1},
      {"ColorBlue", ColorBlue, 0, 0, 1, 1},
      {"ColorLightBlue", ColorLightBlue, 0.6f, 0.6f, 1, 1},
      {"ColorSkyBlue", ColorSkyBlue, 0, 0.8f, 1, 1},
      {"ColorRed", ColorRed, 1, 0, 0, 1},
      {"ColorPurple shows as full red and blue", ColorPurple, 1, 0, 1, 1},
      {"ColorShadeGrey", ColorShadeGrey, 0.3f, 0.3f, 0.3f, 0.5f},
      {"ColorShadeBlue", ColorShadeBlue, 0.2f, 0.2f, 0.4f, 0.7f},
      {"ColorShadeBrown", ColorShadeBrown, 0.5f, 0.3f, 0.2f, 0.7f},
      {"ColorAmber", ColorAmber, 1, 0.6f, 0, 1},
      {"ColorYellow", ColorYellow, 1, 1, 0, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto c = DrawnColour(*this, row.preset);
    EXPECT_NEAR(c.r, row.r, 1e-6);
    EXPECT_NEAR(c.g, row.g, 1e-6);
    EXPECT_NEAR(c.b, row.b, 1e-6);
    EXPECT_NEAR(c.a, row.a, 1e-6);
  }
}

TEST_F(DrawState, PurplePassesRedAboveOne) {
  ColorPurple();
  GLfloat c[4];
  glGetFloatv(GL_CURRENT_COLOR, c);
  // The red component is passed as 1.5; whether OpenGL keeps it unclamped
  // in its current colour is the implementation's choice, never below 1.
  EXPECT_GE(c[0], 1.0f);
}

TEST_F(DrawState, MatrixDepthCountsPushesAndGoesNegativeQuietly) {
  PushMatrix();
  glTranslatef(5, 0, 0);
  PushMatrix();
  EXPECT_EQ(vt::test::GlModelviewDepth(), 3);
  PopMatrix();
  EXPECT_EQ(MatrixDepth, 1);
  PopMatrix();
  GLfloat m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  EXPECT_EQ(m[12], 0);  // the translation went with the pop
  PopMatrix();          // one pop too many: GL underflows, the count goes on
  EXPECT_EQ(MatrixDepth, -1);
  CheckError();  // clears the stack underflow
  EXPECT_TRUE(vt::test::GlHarness::DrainErrors().empty());
}

TEST_F(DrawState, MatrixDepthKeepsItsValueAtTheEndsOfItsRange) {
  MatrixDepth = 32767;
  PushMatrix();
  EXPECT_EQ(MatrixDepth, 32767);
  PopMatrix();
  MatrixDepth = -32768;
  glPushMatrix();
  PopMatrix();
  EXPECT_EQ(MatrixDepth, -32768);
  MatrixDepth = 0;
}

}  // namespace
