// The status label of an object file's parse: "Ready" in green on dark
// grey at the window's top left while it is visible, nothing while hidden.
#include "app/gfx/scan_info.h"

#include <GL/gl.h>

#include "app/gfx/gfx_state.h"
#include "app/gfx/objects_state.h"
#include "tests/gfx/text_fixture.h"

namespace {

class ScanInfoLabel : public vt::test::TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    ClientWidth = kWidth;
    ClientHeight = kHeight;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  void TearDown() override {
    ScanInfo = {};
    TextTest::TearDown();
  }
};

TEST_F(ScanInfoLabel, ShowsReadyInGreenOnGreyAtTheTopLeftWhileVisible) {
  DrawScanInfo();
  EXPECT_TRUE(TextTraceLog.empty()) << "hidden: nothing drawn";
  EXPECT_LT(gl().ReadPixel(40, kHeight - 10).r, 0.05f);

  ScanInfo.Visible = true;
  DrawScanInfo();
  ASSERT_EQ(TextTraceLog.size(), 1u);
  const TextTraceEntry& e = TextTraceLog[0];
  EXPECT_EQ(e.text, "Ready");
  EXPECT_EQ(e.proc, "gllText");
  // Inside the label: 8 pixels in from the left and top, 16 high.
  EXPECT_GE(e.winX, 8);
  EXPECT_GE(e.winY - 0.24 * e.winEm, kHeight - 24 - 0.5);
  EXPECT_LE(e.winY + 0.73 * e.winEm, kHeight - 8 + 0.5);
  EXPECT_GE(e.winEm, 10) << "legible";
  EXPECT_FLOAT_EQ(e.color[1], 1);
  EXPECT_FLOAT_EQ(e.color[0], 0);
  // Its grey field, right of the text and cut at the window's edge.
  const auto field = gl().ReadPixel(kWidth - 20, kHeight - 16);
  EXPECT_NEAR(field.r, 0.25f, 0.02f);
  EXPECT_NEAR(field.g, 0.25f, 0.02f);
  EXPECT_LT(gl().ReadPixel(kWidth - 20, kHeight - 30).r, 0.05f) << "below the label";
  // The frame's matrices are left as they were.
  EXPECT_EQ(vt::test::GlModelviewDepth(), 1);
}

}  // namespace
