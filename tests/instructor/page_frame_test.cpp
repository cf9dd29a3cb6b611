// The page frame: start page, page-change fade on virtual time, balanced
// matrix depth, the grid emptied between pages, and the slot guard.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/fixed_pages_state.h"
#include "app/instructor/page_frame.h"
#include "app/instructor/page_helpers.h"
#include "app/instructor/pages/page_sections.h"
#include "tests/instructor/pages_fixture.h"
#include "tests/support/gl_fixture.h"

namespace {

class PageFrame : public vt_test::PagesTest {
 protected:
  // The alpha of the fade rectangle the fade step drew last.
  static float FadeAlpha() {
    // Reads OpenGL's current colour, not a pixel, so it gives the fade's alpha only right after
    // PageFade; a later colour call would replace it.
    GLfloat c[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, c);
    return c[3];
  }
};

TEST_F(PageFrame, StartPageAppliedOnceAndOnlyWhenSet) {
  CurrentPage = "MAP";
  PageFade();
  // With no LastScreen set the flag stays false, so a start page set afterwards is still applied,
  // as the next step shows.
  EXPECT_FALSE(StartPageDone);
  EXPECT_EQ(CurrentPage, "MAP");

  LastScreen = "FAIL";
  PageFade();
  EXPECT_TRUE(StartPageDone);
  EXPECT_EQ(CurrentPage, "FAIL");
  // LastScreen still holds "FAIL" here, so only StartPageDone keeps the next call from forcing
  // that page again.
  CurrentPage = "CONTROL";
  PageFade();
  EXPECT_EQ(CurrentPage, "CONTROL");
}

TEST_F(PageFrame, FadeAfterAPageChange) {
  CurrentPage = "MAP";
  PageFade();
  // Long enough for any fade begun by the first call to run out, so the next change starts from a
  // clear page.
  plat::AdvanceVirtualMs(1000);
  PageFade();
  EXPECT_FLOAT_EQ(FadeAlpha(), 0);

  CurrentPage = "FAIL";
  PageFade();
  EXPECT_NEAR(FadeAlpha(), 0.99f, 1e-4);
  plat::AdvanceVirtualMs(200);
  PageFade();
  // The alpha falls by 0.6 in 200 ms, or 0.003 per ms, and so reaches 0 after 330 ms. The 400 ms
  // wait below would give 0.99 - 1.2 = -0.21, so the expected 0 also checks that it stops there.
  EXPECT_NEAR(FadeAlpha(), 0.39f, 0.02);
  // A second change within the fade starts it again.
  CurrentPage = "DISPLAYS";
  PageFade();
  EXPECT_NEAR(FadeAlpha(), 0.99f, 1e-4);
  plat::AdvanceVirtualMs(400);
  PageFade();
  EXPECT_FLOAT_EQ(FadeAlpha(), 0);
}

TEST_F(PageFrame, InstructorProcResetsTheCommandBarOutsideFullScreen) {
  CommandbarY = -12;
  FullScreenMode = true;
  InstructorProc();
  EXPECT_EQ(CommandbarY, -12);
  FullScreenMode = false;
  InstructorProc();
  EXPECT_EQ(CommandbarY, 0);
}

TEST_F(PageFrame, EveryPageLeavesTheMatrixDepthAsFound) {
  for (const char* page : {"LOAD/FUEL", "MAP", "FAIL", "DISPLAYS", "CONTROL", "SCAN", "HUD",
                           "TEST", "VPATH", "SLEW", "SCRATCHPAD", "ATTITUDE", "INSTRUMENTS",
                           "MALF TEST", "OBJECTS", "FLIGHT CONTROLS", ""}) {
    SCOPED_TRACE(page);
    CurrentPage = page;
    const int16_t depth = MatrixDepth;
    // The program's own count and OpenGL's real stack depth are compared separately, since a push
    // or pop that bypasses the counter shows only in the second.
    const int glDepth = vt::test::GlModelviewDepth();
    InstructorProcExtra();
    EXPECT_EQ(MatrixDepth, depth);
    EXPECT_EQ(vt::test::GlModelviewDepth(), glDepth);
    EXPECT_TRUE(InstructorPageActive);
  }
}

TEST_F(PageFrame, APageChangeLeavesNoLabelOfThePageBefore) {
  CurrentPage = "MAP";
  InstructorProcExtra();
  // Without this the empty slot expected below would prove nothing.
  ASSERT_EQ(PageSlot[178], "ZOOM IN@");
  CurrentPage = "DISPLAYS";
  InstructorProcExtra();
  EXPECT_EQ(PageSlot[178], "");
  EXPECT_EQ(PageSlot[49], "CAPT/PFD@");
  EXPECT_EQ(PageSlot[0], "MAIN@~");
}

TEST_F(PageFrame, SlotWritesOutsideTheGridAreIgnored) {
  // Slots run from 0 to 220, so 221 and -1 are the nearest indices outside.
  SetSlot(221, "X@");
  SetSlot(-1, "Y@");
  SetSlot(220, "Z@");
  EXPECT_EQ(PageSlot[220], "Z@");
  EXPECT_EQ(SlotText(221), "");
  ObjectCount = 3;
  CurrentPage = "SLEW";
  InstructorProcExtra();
  EXPECT_EQ(ObjectCount, 0);  // cleared on every page but OBJECTS
}

}  // namespace
