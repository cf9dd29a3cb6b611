/*
 * Draws the aircraft outlines into OpenGL feedback and checks where their vertices land after
 * turning, scaling and stretching. SetUp has Relist build the display lists; a test then draws
 * inside a capture, and the captured lines, mostly through their farthest vertex, show where the
 * nose went. The lists, MatrixDepth, MapScale and MapPanned are state shared with the drawing
 * code, so the fixture sets the two map values before a test and deletes the lists after it.
 */
#include "app/gfx/aircraft_symbols.h"

#include <cmath>
#include <vector>

#include "app/gfx/compass_lists.h"
#include "app/gfx/gfx_state.h"
#include "app/core/map_frame_state.h"
#include "tests/gfx/symbol_test_support.h"
#include "tests/support/gl_fixture.h"

namespace {

using vt::test::Rad;
using vt::test::Segment;

class AircraftSymbols : public vt::test::GlTest {
 protected:
  // As a member it is constructed before SetUp changes the globals and destroyed only after
  // TearDown.
  vt::test::SharedStateGuard restore_;
  void SetUp() override {
    GlTest::SetUp();
    Relist();
    MapScale = 1;
    MapPanned = false;
  }
  void TearDown() override {
    // Relist keeps a 3301 that already exists, so one altered by a test would otherwise outlive
    // the next Relist in the same context.
    glDeleteLists(3300, 2);
    glDeleteLists(4003, 1);
  }
  std::vector<Segment> Segments(const std::function<void()>& draw) {
    return vt::test::SegmentsOf(gl().CaptureFeedback(draw));
  }
  // The vertex farthest from (x, y): the nose of the top view, the tail fin
  // or nose of the side view.
  static std::pair<float, float> Farthest(const std::vector<Segment>& segs, float x, float y) {
    std::pair<float, float> best{x, y};
    // Below any distance, so even a vertex on (x, y) itself is taken. Among equal distances the
    // first wins, and without segments (x, y) comes back.
    double d = -1;
    for (const auto& s : segs)
      for (auto p : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
        const double dp = std::hypot(p.first - x, p.second - y);
        if (dp > d) {
          d = dp;
          best = p;
        }
      }
    return best;
  }
};

TEST_F(AircraftSymbols, AppPlaneTurnsAndScalesTheOutline) {
  struct Row {
    const char* name;
    double heading, size, kind;
    double noseX, noseY;  // relative to the point (100, 90)
  };
  // The top view's nose is at (0, 31.5) in its list, so size 2 puts it 63 away. Headings turn
  // clockwise: at 225 and size 1 the nose goes to about (-22.3, -22.3).
  const Row rows[] = {
      {"top view, north", 0, 2, 0, 0, 63},
      {"top view, east", 90, 2, 0, 63, 0},
      {"top view, south-west", 225, 1, 0, -31.5 * std::sin(Rad(45)), -31.5 * std::cos(Rad(45))},
      // The side view's nose lies at (31, -0.3); heading 90 turns it down.
      {"side view, east", 90, 1, 1, -0.3, -31},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const int depth = MatrixDepth;
    const auto segs = Segments([&] { glAppPlane(100, 90, r.heading, r.size, r.kind); });
    EXPECT_EQ(MatrixDepth, depth);
    // MatrixDepth is only a count kept beside OpenGL, so the real stack is read as well; 1 means
    // nothing was left pushed.
    EXPECT_EQ(vt::test::GlModelviewDepth(), 1);
    ASSERT_FALSE(segs.empty());
    if (r.kind == 1) {
      // The nose is the point at (31, -0.3): find the vertex there.
      bool found = false;
      // The vertices (31, -0.3) and (31, 0.2) are almost equally far out, 31.0015 against 31.0006,
      // too close to tell apart by distance. The outline is a closed loop, so looking at segment
      // starts alone covers its vertices.
      for (const auto& s : segs)
        found |=
            std::fabs(s.x1 - (100 + r.noseX)) < 1e-3 && std::fabs(s.y1 - (90 + r.noseY)) < 1e-3;
      EXPECT_TRUE(found);
    } else {
      const auto nose = Farthest(segs, 100, 90);
      EXPECT_NEAR(nose.first, 100 + r.noseX, 1e-3);
      EXPECT_NEAR(nose.second, 90 + r.noseY, 1e-3);
    }
  }
}

TEST_F(AircraftSymbols, KindWithoutListDrawsNothing) {
  // Kinds 0 and 1 have a list. The others are the direct neighbours, a large negative number and a
  // value beyond any 64-bit integer.
  for (double kind : {2.0, -1.0, -5000.0, 1e30}) {
    SCOPED_TRACE(kind);
    EXPECT_TRUE(Segments([&] { glAppPlane(100, 90, 0, 1, kind); }).empty());
    EXPECT_TRUE(vt::test::GlHarness::DrainErrors().empty());
  }
}

TEST_F(AircraftSymbols, AppPlaneTopCompilesOnlyWhileTheSideViewIsMissing) {
  // A marker in 3300 survives while 3301 exists ...
  glNewList(3300, GL_COMPILE);
  // A pass-through token comes out of the capture as an item of its own, so finding it shows that
  // the marker list was played and not a newly compiled outline.
  glPassThrough(3300);
  glEndList();
  auto markerDrawn = [&] {
    for (const auto& it : gl().CaptureFeedback([] { glAppPlaneTop(100, 90, 0, 1, 0); }))
      if (it.kind == vt::test::FeedbackItem::kPassThrough) return true;
    return false;
  };
  EXPECT_TRUE(markerDrawn());
  // ... and both lists are made again once 3301 is gone.
  glDeleteLists(3301, 1);
  EXPECT_FALSE(markerDrawn());
  EXPECT_TRUE(glIsList(3301));
  // An index other than 0 would mean a list still open, which would swallow later drawing
  // commands.
  EXPECT_EQ(vt::test::GlInt(GL_LIST_INDEX), 0);
}

TEST_F(AircraftSymbols, AppPlaneTopDrawsTheSameOutlineAsRelist) {
  const auto fromRelist = Segments([] { glAppPlane(100, 90, 30, 2, 0); });
  // With both lists gone, glAppPlaneTop has to compile the outline itself before it can draw it.
  glDeleteLists(3300, 2);
  const int depth = MatrixDepth;
  const auto fromTop = Segments([] { glAppPlaneTop(100, 90, 30, 2, 0); });
  EXPECT_EQ(MatrixDepth, depth);
  ASSERT_EQ(fromTop.size(), fromRelist.size());
  for (size_t k = 0; k < fromTop.size(); ++k) {
    EXPECT_NEAR(fromTop[k].x1, fromRelist[k].x1, 1e-3);
    EXPECT_NEAR(fromTop[k].y1, fromRelist[k].y1, 1e-3);
  }
  // The mirror pass leaves the frame as it found it.
  const auto again = Segments([] {
    glAppPlaneTop(100, 90, 30, 2, 0);
    glBegin(GL_LINES);
    glVertex2f(10, 10);
    glVertex2f(20, 10);
    glEnd();
  });
  // This line is the last one captured; a mirroring scale still in force would have put its start
  // at another x than 10.
  EXPECT_FLOAT_EQ(again.back().x1, 10);
  EXPECT_FLOAT_EQ(again.back().x2, 20);
}

TEST_F(AircraftSymbols, FlyPlaneStretchesAlongYUnlessPanned) {
  struct Row {
    const char* name;
    bool panned;
    double mapScale, heading;
    double noseX, noseY;  // relative to the origin (128, 60), size 1
  };
  // With MapScale 2 the nose at (0, 31.5) is stretched to (0, 63) and then turned to (63, 0).
  // Turned first, it would lie on the x axis, where a stretch along y leaves it at 31.5.
  const Row rows[] = {
      {"north-up, stretched", false, 2, 0, 0, 63},
      {"panned, not stretched", true, 2, 0, 0, 31.5},
      // The stretch applies before the turn: the nose goes east, 63 long.
      {"stretched, then turned", false, 2, 90, 63, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    MapPanned = r.panned;
    MapScale = r.mapScale;
    const auto segs = Segments([&] {
      glTranslatef(128, 60, 0);
      // The nose is expected relative to the translated origin, so the 999s show that the position
      // arguments do not move the symbol.
      glFlyPlane(999, 999, r.heading, 1, 0);
      glLoadIdentity();
    });
    const auto nose = Farthest(segs, 128, 60);
    EXPECT_NEAR(nose.first, 128 + r.noseX, 1e-3);
    EXPECT_NEAR(nose.second, 60 + r.noseY, 1e-3);
    EXPECT_EQ(MatrixDepth, 0);
  }
}

TEST_F(AircraftSymbols, ShowFlyDrawsNothing) {
  EXPECT_TRUE(gl().CaptureFeedback([] { ShowFly(); }).empty());
}

}  // namespace
