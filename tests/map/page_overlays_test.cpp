// The page overlays over the map: which overlay procedures are called in
// which order for each combination of flags, the one-time opening of the
// instructor pages, the option list's paging reset, the menu's opening
// time, the matrices left balanced when an overlay fails, and the amber
// crosshair.
#include "app/map/page_overlays.h"

#include <GL/gl.h>

#include <functional>
#include <string>
#include <vector>

#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/step_guard.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/page_placement.h"
#include "app/core/map_frame_state.h"
#include "app/map/window_hooks.h"
#include "tests/map/overlay_test_support.h"
#include "tests/support/absorbed.h"
#include "app/core/editor_state.h"

namespace {

using layertest::SameColor;

std::vector<std::string> gCalls;

class PageOverlays : public overlaytest::OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    gCalls.clear();
    MapOverlayProcs.CommandProc = [] { gCalls.push_back("command"); };
    MapOverlayProcs.InstructorProcExtra = [] { gCalls.push_back("instructor"); };
    MapOverlayProcs.glEditProc = [] { gCalls.push_back("editor"); };
    MapOverlayProcs.MenuProc = [] { gCalls.push_back("menu"); };
    MapOverlayProcs.HelpProc = [] { gCalls.push_back("help"); };
    MapOverlayProcs.MessageProc = [] { gCalls.push_back("message"); };
    CurrentPage = "MAIN";
    CommandView = false;
  }
  // The overlay frame as the map frame sets it up.
  std::vector<vt::test::FeedbackItem> Overlays() {
    gCalls.clear();
    return gl().CaptureFeedback([] {
      glMatrixMode(GL_PROJECTION);
      glPushMatrix();
      glLoadIdentity();
      glFrustum(-1, 1, -1, 1, 1, 20000);
      glMatrixMode(GL_MODELVIEW);
      glPushMatrix();
      glLoadIdentity();
      DrawPageOverlays();
      glPopMatrix();
      glMatrixMode(GL_PROJECTION);
      glPopMatrix();
      glMatrixMode(GL_MODELVIEW);
    });
  }
};

TEST_F(PageOverlays, CallsTheOverlaysInOrderUnderTheirConditions) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {"map edition, nothing open", [] {}, {"message"}},
      {"command bar shown", [] { CommandView = true; }, {"command", "message"}},
      {"full screen on the MAP page: the bar and the instructor pages",
       [] {
         FullScreenMode = true;
         CurrentPage = "MAP";
         InstructorProgram = true;
       },
       {"command", "instructor", "message"}},
      {"map edition with the menu, editor and help open: the menu only",
       [] { MenuOpen = EditActive = HelpOpen = true; }, {"menu", "message"}},
      {"instructor pages shown: page, editor, menu, help",
       [] {
         InstructorVisible = InstructorProgram = true;
         MenuOpen = EditActive = HelpOpen = true;
       },
       {"instructor", "editor", "menu", "help", "message"}},
      {"instructor edition: the command bar is forced on",
       [] { InstructorStation = InstructorProgram = true; }, {"message"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.setup();
    Overlays();
    EXPECT_EQ(gCalls, c.calls);
    EXPECT_EQ(MatrixDepth, 0);
  }
  // The instructor edition's forcing shows on the next frame.
  EXPECT_TRUE(CommandView);
  Overlays();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"command", "message"}));
}

TEST_F(PageOverlays, InstructorPagesOpenOnceAtStart) {
  InstructorAtStart = InstructorProgram = true;
  Overlays();
  EXPECT_TRUE(InstructorVisible);
  EXPECT_TRUE(InstructorStartDone);
  InstructorVisible = false;  // closed by the user
  Overlays();
  EXPECT_FALSE(InstructorVisible);
  EXPECT_EQ(gCalls, std::vector<std::string>{"message"});
}

TEST_F(PageOverlays, OptionListPagingAndMenuTimeFollowWhatIsShown) {
  MessageLastId = "SETPOSITION";
  MessageActive = true;
  Overlays();
  EXPECT_EQ(MessageLastId, "SETPOSITION");
  MessageActive = false;
  Overlays();
  EXPECT_EQ(MessageLastId, "");

  MenuOpen = true;
  Overlays();
  const float opened = MenuOpenTime;
  EXPECT_EQ(opened, Now());
  Advance(2);
  Overlays();
  EXPECT_EQ(MenuOpenTime, opened);
  MenuOpen = false;
  Overlays();
  EXPECT_EQ(MenuOpenTime, 0);
}

TEST_F(PageOverlays, AFailingOverlayLeavesTheMatricesBalancedAndTheOthersRun) {
  CommandView = true;
  MapOverlayProcs.CommandProc = [] {
    PushMatrix();
    gCalls.push_back("command");
    throw StepFailed("command bar");
  };
  ExpectAbsorbed expect(1);
  Overlays();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"command", "message"}));
  EXPECT_EQ(MatrixDepth, 1) << "the overlay's own push stays its own";
  EXPECT_EQ(vt::test::GlModelviewDepth(), 1 + 1);
  PopMatrix();
}

// ---- Crosshair ---------------------------------------------------------------------------

TEST_F(PageOverlays, CrosshairIsAnAmberCrossAtThePointer) {
  iMenuX = 0;
  iMenuY = 0;
  // Too near for the pages to fit this window: they, and the cross with
  // them, are drawn deeper and moved, where the move handler's pointer is.
  iMenuZ = -100;
  const PagePlacement at = FittedPagePlacement();
  ASSERT_LT(at.z, -100);
  // The pointer as the move handler placed it; the bar drawn before the
  // cross left MouseGLX/MouseGLY in its own units.
  PointerGLX = 50;
  PointerGLY = -30;
  MouseGLX = 400;
  MouseGLY = 230;
  const auto lines = vt::test::LinesOf(Overlays());
  ASSERT_EQ(lines.size(), 2u);
  // Page unit u (offset by the placement) lands at pixel 128 + u * 128 / depth.
  const auto px = [&](double u, double offset) { return 128 + (u + offset) * 128 / -at.z; };
  EXPECT_NEAR(lines[0].v[0].x, px(50, at.x), 0.05);
  EXPECT_NEAR(lines[0].v[0].y, px(-50, at.y), 0.05);
  EXPECT_NEAR(lines[0].v[1].y, px(-10, at.y), 0.05);
  EXPECT_NEAR(lines[1].v[0].x, px(30, at.x), 0.05);
  EXPECT_NEAR(lines[1].v[1].x, px(70, at.x), 0.05);
  EXPECT_NEAR(lines[1].v[0].y, px(-30, at.y), 0.05);
  EXPECT_TRUE(SameColor(lines[0].v[0].color, 1, 0.6f, 0));
  EXPECT_EQ(CrossX, 50);
  EXPECT_EQ(CrossY, -30);
  EXPECT_EQ(MainMousePointer, kPointerCrosshair);
}

TEST_F(PageOverlays, CrosshairStepsAsideForListsMenusAndTheEditor) {
  iMenuZ = -100;
  iMenuXFull = 10;
  iMenuYFull = 5;
  PointerGLX = MouseGLX = 50;
  PointerGLY = MouseGLY = -30;
  struct Case {
    const char* name;
    bool message, menu, edit, disabled;
    float crossX, crossY;
  };
  const std::vector<Case> cases = {
      {"option list: no cross, the pointer kept", true, true, false, false, 50, -30},
      {"menu: no cross, centre moved by the full-screen offsets", false, true, false, false, 40,
       -25},
      {"editor", false, false, true, false, 50, -30},
      {"switched off", false, false, false, true, 50, -30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MessageActive = c.message;
    MenuOpen = c.menu;
    EditActive = c.edit;
    DisableCrosshair = c.disabled;
    EXPECT_TRUE(vt::test::LinesOf(Overlays()).empty());
    EXPECT_EQ(CrossX, c.crossX);
    EXPECT_EQ(CrossY, c.crossY);
  }
}

}  // namespace
