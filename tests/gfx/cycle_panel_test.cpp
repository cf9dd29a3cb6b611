// The cycle and status panel on virtual time: the two spinners by
// feedback, their counts and captions by the text trace.
#include "app/gfx/cycle_panel.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/startup_state.h"
#include "app/core/cycle_panel_state.h"
#include "app/gfx/dialog_state.h"
#include "platform/clock.h"
#include "tests/gfx/text_fixture.h"

namespace {

using vt::test::Rgba;

// The panel's spinners stand at (260, 190) and (280, 190) of the page; the
// tests move them into the 256-pixel window at (60, 90) and (80, 90).
constexpr float kShiftX = -200, kShiftY = -100;
constexpr float kSplitX = 70;  // left of it: the data spinner; right: the frame spinner

class CyclePanelTest : public vt::test::TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    plat::SetVirtualClock(StartTime());
    CyclePanel = {};
    TickMenu = 0;
    WideScreen = false;
    MouseGLX = MouseGLY = 0;
    FsConnected = true;
    CurrentPage = "MAP";
  }
  void TearDown() override {
    CyclePanel = {};
    TickMenu = 0;
    WideScreen = false;
    MouseGLX = MouseGLY = 0;
    FsConnected = false;
    CurrentPage.clear();
    plat::SetRealClock();
    TextTest::TearDown();
  }
  virtual plat::LocalTime StartTime() { return {2026, 3, 2, 12, 0, 0, 0}; }

  struct Frame {
    std::vector<Rgba> dataSegments, frameSegments;  // first vertex colour of each chord
    std::string dataText, frameText;                // the counts drawn ("" none)
    std::vector<std::string> captions;
  };
  // One call of the panel, seen through feedback and the text trace.
  Frame Call() {
    const int depth = vt::test::GlModelviewDepth();
    // The capture runs the drawing again when its buffer was too small:
    // each run starts from the same panel state, so the result is one call.
    const CyclePanelState before = CyclePanel;
    auto items = gl().CaptureFeedback([&] {
      CyclePanel = before;
      TextTraceLog.clear();
      glPushMatrix();
      glTranslatef(kShiftX, kShiftY, 0);
      CycleDisp();
      glPopMatrix();
    });
    EXPECT_EQ(vt::test::GlModelviewDepth(), depth);
    Frame f;
    for (const auto& l : vt::test::LinesOf(items)) {
      (l.v[0].x < kSplitX + (WideScreen ? 130 : 0) ? f.dataSegments : f.frameSegments)
          .push_back(l.v[0].color);
    }
    for (const auto& t : TextTraceLog) {
      if (t.x != -9) {
        f.captions.push_back(t.text);
      } else {
        (t.winX < kSplitX + (WideScreen ? 130 : 0) ? f.dataText : f.frameText) = t.text;
      }
    }
    return f;
  }
  static bool IsRed(const Rgba& c) { return c.r > 0.99f && c.g < 0.01f && c.b < 0.01f; }
};

TEST_F(CyclePanelTest, DataSpinnerTurnsRedWhileTheLinkIsDownAndGoesAfterFiveMinutes) {
  FsConnected = false;
  Call();  // the outage begins
  plat::AdvanceVirtualMs(10000);
  Frame f = Call();
  ASSERT_EQ(f.dataSegments.size(), 18u);  // nine segments, two chords each
  for (const auto& c : f.dataSegments) EXPECT_TRUE(IsRed(c));
  EXPECT_EQ(f.dataText, "");  // no number while down
  EXPECT_EQ(f.frameSegments.size(), 18u);
  plat::AdvanceVirtualMs(290000);  // 300 s: not yet more than 300
  EXPECT_EQ(Call().dataSegments.size(), 18u);
  plat::AdvanceVirtualMs(1000);
  f = Call();
  EXPECT_TRUE(f.dataSegments.empty());
  EXPECT_EQ(f.frameSegments.size(), 18u);  // the frame spinner stays
  FsConnected = true;
  f = Call();
  ASSERT_EQ(f.dataSegments.size(), 18u);
  EXPECT_FALSE(IsRed(f.dataSegments[0]));
  EXPECT_NE(f.dataText, "");
}

TEST_F(CyclePanelTest, GreenShadesGrowAlongTheSegments) {
  Frame f = Call();
  ASSERT_EQ(f.dataSegments.size(), 18u);
  for (size_t n = 0; n < 9; ++n) {
    for (size_t chord = 0; chord < 2; ++chord) {
      const Rgba& c = f.dataSegments[2 * n + chord];
      EXPECT_NEAR(c.r, 0.1, 0.005);
      EXPECT_NEAR(c.g, 0.1 * (n + 1), 0.005);
      EXPECT_NEAR(c.b, 0.1, 0.005);
    }
  }
}

TEST_F(CyclePanelTest, CountsTickChangesPerSecondOnTheNextChange) {
  // 25 changes within one second; the count shows when the window closes,
  // on the first change more than a second after it opened.
  for (int i = 1; i <= 25; ++i) {
    TickMenu = i;
    Call();
    plat::AdvanceVirtualMs(30);
  }
  plat::AdvanceVirtualMs(500);
  TickMenu = 26;
  EXPECT_EQ(Call().dataText, "25");
  // No changes at all for three seconds: the number stands.
  for (int i = 0; i < 30; ++i) {
    plat::AdvanceVirtualMs(100);
    EXPECT_EQ(Call().dataText, "25");
  }
  TickMenu = 27;
  EXPECT_EQ(Call().dataText, " 1");  // the window that held only the change at 26
}

TEST_F(CyclePanelTest, CountsCallsPerSecond) {
  for (int i = 0; i < 10; ++i) {
    Call();
    plat::AdvanceVirtualMs(50);
  }
  plat::AdvanceVirtualMs(700);
  EXPECT_EQ(Call().frameText, "10");
}

TEST_F(CyclePanelTest, StepsRunOneToSixAndOneToSeven) {
  std::vector<int> data, frame;
  for (int i = 1; i <= 8; ++i) {
    TickMenu = i;
    CycleDisp();
    data.push_back(CyclePanel.dataStep);
    frame.push_back(CyclePanel.frameStep);
  }
  EXPECT_EQ(data, (std::vector<int>{1, 2, 3, 4, 5, 6, 1, 2}));
  EXPECT_EQ(frame, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1}));
  // Without a tick change the data spinner stands still.
  CycleDisp();
  EXPECT_EQ(CyclePanel.dataStep, 2);
}

TEST_F(CyclePanelTest, CaptionsWhenThePointerRestsOnASpinnerOfTheMapPage) {
  struct Row {
    const char* name;
    const char* page;
    float x, y;
    bool wide;
    std::vector<std::string> captions;
  } rows[] = {
      {"on the data spinner", "MAP", 258, 195, false, {"FS DATA CYCLE"}},
      {"on the frame spinner", "MAP", 283, 181, false, {"INSTRUCTOR CYCLE"}},
      {"5 to the side is off it", "MAP", 265, 190, false, {}},
      {"10 above is off it", "MAP", 260, 200, false, {}},
      {"another page", "FAIL", 260, 190, false, {}},
      {"a wide screen still tests the unshifted place",
       "MAP",
       280,
       190,
       true,
       {"INSTRUCTOR CYCLE"}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    CurrentPage = r.page;
    MouseGLX = r.x;
    MouseGLY = r.y;
    WideScreen = r.wide;
    EXPECT_EQ(Call().captions, r.captions);
  }
}

TEST_F(CyclePanelTest, AWideScreenShiftsThePanelRight) {
  Call();
  const double narrow = TextTraceLog.at(1).winX;
  WideScreen = true;
  Frame f = Call();
  EXPECT_EQ(f.dataSegments.size(), 18u);
  EXPECT_NEAR(TextTraceLog.at(1).winX, narrow + 130, 0.01);
}

class CyclePanelAtMidnight : public CyclePanelTest {
 protected:
  plat::LocalTime StartTime() override { return {2026, 3, 2, 23, 59, 58, 0}; }
};

TEST_F(CyclePanelAtMidnight, AnOutageAcrossMidnightCountsAsLong) {
  FsConnected = false;
  Call();
  plat::AdvanceVirtualMs(3000);  // the clock is at 1 s of the new day
  Call();
  EXPECT_TRUE(CyclePanel.longOutage);
  EXPECT_TRUE(Call().dataSegments.empty());
}

}  // namespace
