// The instructor pages' own views: which page shows which view, in the
// page frame, and the frame's matrices and drawing state put back after
// the 3-D views that load their own projection. The instructor edition's
// overlay step draws them after the page painter.
#include "app/gfx/page_views.h"

#include <GL/gl.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/core/link_api.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/dxf_model.h"
#include "app/gfx/standby_instrument.h"
#include "app/gfx/view3d_state.h"
#include "app/core/map_frame_state.h"
#include "app/gfx/overlay_state.h"
#include "app/map/page_overlays.h"
#include "tests/gfx/instrument_fixture.h"

namespace {

using vt::test::FeedbackItem;
using vt::test::MarkerLists;

constexpr GLuint kCompassCard = 4003;  // the radio bearing indicator's card

class PageViews : public vt::test::InstrumentTest {
 protected:
  // The radio bearing indicator calls the link library (it needs no
  // connection).
  static void SetUpTestSuite() {
    InstrumentTest::SetUpTestSuite();
    std::string error;
    linked_ = LoadLinkLibraryFrom(std::string(VT_BIN_DIR) + "/libzq.so", &error);
    linkError_ = error;
  }
  static void TearDownTestSuite() {
    UnloadLinkLibrary();
    InstrumentTest::TearDownTestSuite();
  }
  void SetUp() override {
    InstrumentTest::SetUp();
    ASSERT_TRUE(linked_) << linkError_;
  }
  // The list markers passed while `draw` ran.
  std::set<int> Markers(const std::function<void()>& draw) {
    std::set<int> out;
    for (const FeedbackItem& f : gl().CaptureFeedback(draw))
      if (f.kind == FeedbackItem::kPassThrough) out.insert(static_cast<int>(f.passThrough));
    return out;
  }
  // The cycle panel's frame spinner always shows its count at size 20.
  static bool CyclePanelDrawn() {
    return std::any_of(TextTraceLog.begin(), TextTraceLog.end(),
                       [](const auto& e) { return e.proc == "glgText" && e.size == 20; });
  }
  static inline bool linked_ = false;
  static inline std::string linkError_;
};

TEST_F(PageViews, EachPageShowsItsViewsAndLeavesTheFrameAsItFoundIt) {
  MarkerLists lists({kCompassCard, kDxfList, kIsisSphereList});
  struct Row {
    const char* page;
    std::set<int> markers;  // lists the page's views called
    bool view3d;            // the 3-D view ran
  };
  const Row rows[] = {
      {"MAIN", {}, false},
      {"HUD", {}, false},  // the page painter's own section draws it
      {"INSTRUMENTS", {kCompassCard, kIsisSphereList}, false},
      {"ATTITUDE", {kDxfList}, false},
      {"VIEW", {}, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.page);
    CurrentPage = r.page;
    ViewCalls = 0;
    TextTraceLog.clear();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 20000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(3, 4, 0);
    GLdouble projBefore[16], viewBefore[16], projAfter[16], viewAfter[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projBefore);
    glGetDoublev(GL_MODELVIEW_MATRIX, viewBefore);
    const int depth = vt::test::GlModelviewDepth();

    // The backdrop under the page's items first, the views over them after.
    EXPECT_EQ(Markers([] {
                DrawPageBackdrop();
                DrawPageViews();
              }),
              r.markers);
    EXPECT_EQ(ViewCalls > 0, r.view3d);
    EXPECT_EQ(CurrentPage, r.page);
    EXPECT_TRUE(CyclePanelDrawn());

    glGetDoublev(GL_PROJECTION_MATRIX, projAfter);
    glGetDoublev(GL_MODELVIEW_MATRIX, viewAfter);
    for (int i = 0; i < 16; ++i) {
      EXPECT_EQ(projAfter[i], projBefore[i]);
      EXPECT_EQ(viewAfter[i], viewBefore[i]);
    }
    EXPECT_EQ(vt::test::GlModelviewDepth(), depth);
    EXPECT_EQ(MatrixDepth, 0);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], kSide);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    GLint modes[2];
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_FILL);
    EXPECT_TRUE(vt::test::GlHarness::DrainErrors().empty());
  }
}

// The instructor edition draws the page's views right after the page
// painter, in the page translation; the map edition never does.
TEST_F(PageViews, TheInstructorOverlayStepDrawsThemInThePageFrame) {
  MarkerLists lists({kCompassCard});
  CurrentPage = "INSTRUMENTS";
  iMenuX = 10;
  iMenuY = 20;
  iMenuZ = -390;
  std::vector<FeedbackItem> seen;
  auto frame = [&] {
    TextTraceLog.clear();
    seen = gl().CaptureFeedback([] {
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      glFrustum(-1, 1, -1, 1, 1, 20000);
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      DrawPageOverlays();
    });
  };
  frame();
  EXPECT_FALSE(CyclePanelDrawn()) << "map edition";

  InstructorVisible = InstructorProgram = true;
  frame();
  EXPECT_TRUE(CyclePanelDrawn());
  // The card's centre marker: the indicator's centre moved by the page
  // translation and seen through the page frustum.
  auto card = std::find_if(seen.begin(), seen.end(), [](const FeedbackItem& f) {
    return f.kind == FeedbackItem::kPassThrough && f.passThrough == kCompassCard;
  });
  ASSERT_NE(card, seen.end());
  ASSERT_NE(card + 1, seen.end());
  ASSERT_EQ((card + 1)->kind, FeedbackItem::kPoint);
  const double perUnit = kSide / 2.0 / 390;  // pixels per page unit at the page's depth
  EXPECT_NEAR((card + 1)->v[0].x, kSide / 2.0 + (kPageNavsX + 10) * perUnit, 0.01);
  EXPECT_NEAR((card + 1)->v[0].y, kSide / 2.0 + (kPageNavsY + 20) * perUnit, 0.01);
}

}  // namespace
