#include "app/gfx/globe_list.h"

#include <cmath>
#include <vector>

#include "app/gfx/gfx_state.h"
#include "app/core/map_frame_state.h"
#include "platform/clock.h"
#include "tests/gfx/symbol_test_support.h"
#include "tests/support/gl_fixture.h"

namespace {

using vt::test::Segment;

// The globe (radius 40) drawn at twice its size around the window centre.
constexpr float kC = 128, kS = 2;

int g_rebuilds = 0;
int16_t g_lastMode = -1;
void CountRebuild(int16_t mode) {
  ++g_rebuilds;
  g_lastMode = mode;
}

class GlobeList : public vt::test::GlTest {
 protected:
  vt::test::SharedStateGuard restore_;
  void SetUp() override {
    GlTest::SetUp();
    plat::SetVirtualClock({2026, 3, 1, 10, 0, 0, 0});  // 36000 s after midnight
    g_rebuilds = 0;
    g_lastMode = -1;
    GfxCallbacks().glData = CountRebuild;
    LastInputTime = 36000;  // fresh: no rebuild while building the list
    WorldPoints.assign(1, WorldPoint{});
    WorldCount = 0;
  }
  void TearDown() override {
    plat::SetRealClock();
    GfxCallbacks().glData = nullptr;
    glDeleteLists(kGlobeList, 1);
  }
  // Loads records as the outline file would: element 0 the first record
  // (a separator), then the given ones, then the empty element.
  static void Load(const std::vector<WorldPoint>& records) {
    WorldPoints.assign(1, WorldPoint{});
    WorldPoints.insert(WorldPoints.end(), records.begin(), records.end());
    WorldCount = static_cast<double>(WorldPoints.size());
    WorldPoints.push_back(WorldPoint{});
  }
  std::vector<Segment> Draw() {
    return vt::test::SegmentsOf(gl().CaptureFeedback([] {
      glTranslatef(kC, kC, 0);
      glScalef(kS, kS, kS);
      glCallList(kGlobeList);
      glLoadIdentity();
    }));
  }
  // Window position of the globe point at (lat, lon) minutes.
  static std::pair<double, double> At(int lat, int lon) {
    const double a = lon * M_PI / 10800, b = lat * M_PI / 10800;
    return {kC + kS * 40 * std::cos(a) * std::cos(b), kC + kS * 40 * std::sin(a) * std::cos(b)};
  }
  static void ExpectFrom(const Segment& s, int lat, int lon) {
    const auto p = At(lat, lon);
    EXPECT_NEAR(s.x1, p.first, 1e-3);
    EXPECT_NEAR(s.y1, p.second, 1e-3);
  }
  static void ExpectTo(const Segment& s, int lat, int lon) {
    const auto p = At(lat, lon);
    EXPECT_NEAR(s.x2, p.first, 1e-3);
    EXPECT_NEAR(s.y2, p.second, 1e-3);
  }
  static void ExpectBlue(const Segment& s, bool blue) {
    EXPECT_EQ(s.color.b, blue ? 1 : 0);
    EXPECT_EQ(s.color.g, blue ? 0 : 1);
  }
};

TEST_F(GlobeList, ClassSixPolylineIsOneBlueStripOnTheSphere) {
  Load({{6001, 2684, 3687}, {2, 2686, 3689}, {1, 2690, 3696}});
  make3dlist();
  EXPECT_EQ(vt::test::GlInt(GL_LIST_INDEX), 0);
  EXPECT_TRUE(vt::test::GlHarness::DrainErrors().empty());
  const auto segs = Draw();
  ASSERT_EQ(segs.size(), 2u);
  ExpectFrom(segs[0], 2684, 3687);
  ExpectTo(segs[0], 2686, 3689);
  ExpectTo(segs[1], 2690, 3696);
  for (const auto& s : segs) ExpectBlue(s, true);

  // The first vertex exactly, depth included (z = 40 sin(lat)).
  const auto items = gl().CaptureFeedback([] {
    glTranslatef(kC, kC, 0);
    glScalef(kS, kS, kS);
    glCallList(kGlobeList);
    glLoadIdentity();
  });
  const auto lines = vt::test::LinesOf(items);
  const double z = 40 * std::sin(2684 * M_PI / 10800) * kS;
  EXPECT_NEAR(lines[0].v[0].z, (1 - z / 1000) / 2, 1e-6);
}

TEST_F(GlobeList, ColoursFollowTheFeatureClass) {
  struct Row {
    const char* name;
    int16_t startCode;
    bool blue;
  };
  const Row rows[] = {{"class 5 green", 5000, false},
                      {"class 6 blue", 6500, true},
                      {"class 7 blue", 7999, true},
                      {"class 8 green", 8000, false},
                      {"class 0 green", 8, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Load({{r.startCode, 0, 0}, {1, 60, 60}});
    make3dlist();
    const auto segs = Draw();
    ASSERT_EQ(segs.size(), 1u);
    ExpectBlue(segs[0], r.blue);
  }
}

TEST_F(GlobeList, ContinuationsBeforeAnyStartAreGreenAndSeparatorsKeepTheStripOpen) {
  Load({{1, 0, 0}, {2, 60, 0}, {0, 0, 0}, {3, 60, 60}});
  make3dlist();
  const auto segs = Draw();
  ASSERT_EQ(segs.size(), 2u);
  ExpectFrom(segs[0], 0, 0);
  ExpectTo(segs[1], 60, 60);
  ExpectBlue(segs[0], false);
}

TEST_F(GlobeList, BlockStartEndsTheOpenStrip) {
  // The first start has no continuation: its strip ends with one vertex
  // (which Mesa's feedback may report as a zero-length line); no line joins
  // it to the second polyline.
  Load({{6001, 0, 0}, {5001, 600, 600}, {1, 660, 660}});
  make3dlist();
  std::vector<Segment> segs;
  for (const auto& s : Draw())
    if (s.x1 != s.x2 || s.y1 != s.y2) segs.push_back(s);
  ASSERT_EQ(segs.size(), 1u);
  ExpectFrom(segs[0], 600, 600);
  ExpectTo(segs[0], 660, 660);
  ExpectBlue(segs[0], false);
}

TEST_F(GlobeList, JumpsAcrossTheDateLineAreLeftOutAfterAContinuation) {
  // Drawn: start at lon 10700, continuation at 10790; skipped: -10790 and
  // -10700 (more than 10000 minutes from the last drawn point); drawn again:
  // 10750, back within reach of 10790.
  Load({{6001, 0, 10700}, {1, 10, 10790}, {1, 20, -10790}, {1, 30, -10700}, {1, 40, 10750}});
  make3dlist();
  const auto segs = Draw();
  ASSERT_EQ(segs.size(), 2u);
  ExpectTo(segs[0], 10, 10790);
  ExpectFrom(segs[1], 10, 10790);
  ExpectTo(segs[1], 40, 10750);

  // Right after a block start (code 1000 and above) the same jump is drawn.
  Load({{6001, 0, 10700}, {1, 20, -10790}});
  make3dlist();
  const auto after = Draw();
  ASSERT_EQ(after.size(), 1u);
  ExpectTo(after[0], 20, -10790);
}

TEST_F(GlobeList, EmptyOrShortOutlineGivesAnEmptyList) {
  struct Row {
    const char* name;
    size_t elements;
    double count;
  };
  const Row rows[] = {{"nothing loaded", 1, 0},
                      {"count beyond the array", 3, 1e9},
                      {"count not a number", 3, std::nan("")},
                      {"negative count", 3, -4}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    WorldPoints.assign(r.elements, WorldPoint{});
    WorldCount = r.count;
    make3dlist();
    EXPECT_TRUE(glIsList(kGlobeList));
    EXPECT_EQ(vt::test::GlInt(GL_LIST_INDEX), 0);
    EXPECT_TRUE(Draw().empty());
  }
  // The list holds the green colour alone.
  glColor3f(1, 0, 1);
  glCallList(kGlobeList);
  float c[4];
  glGetFloatv(GL_CURRENT_COLOR, c);
  EXPECT_EQ(c[0], 0);
  EXPECT_EQ(c[1], 1);
  EXPECT_EQ(c[2], 0);
}

TEST_F(GlobeList, OldInputStampAsksForOneFullRebuild) {
  struct Row {
    const char* name;
    float stamp;  // LastInputTime before the call; now is 36000
    bool rebuild;
    float after;
  };
  const Row rows[] = {
      {"no stamp: stamped now", 0, false, 36000},
      {"3 s old: rebuild", 35997, true, 0},
      {"1.5 s old: wait", 35998.5f, false, 35998.5f},
      {"exactly 2 s: wait", 35998, false, 35998},
      {"3 s ahead (midnight wrap): rebuild", 36003, true, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    g_rebuilds = 0;
    LastInputTime = r.stamp;
    make3dlist();
    EXPECT_EQ(g_rebuilds, r.rebuild ? 1 : 0);
    if (r.rebuild) {
      EXPECT_EQ(g_lastMode, 2);
    }
    EXPECT_EQ(LastInputTime, r.after);
  }
}

TEST_F(GlobeList, StampedInputRebuildsOnceTheClockHasMovedOn) {
  LastInputTime = 0;
  make3dlist();  // stamps 36000
  plat::AdvanceVirtualMs(1500);
  make3dlist();
  EXPECT_EQ(g_rebuilds, 0);
  plat::AdvanceVirtualMs(1000);  // 2.5 s after the stamp
  make3dlist();
  EXPECT_EQ(g_rebuilds, 1);
  EXPECT_EQ(LastInputTime, 0);
  make3dlist();  // the next build stamps again instead of rebuilding
  EXPECT_EQ(g_rebuilds, 1);
  EXPECT_EQ(LastInputTime, 36002.5f);
}

TEST_F(GlobeList, WithoutTheMapTheRequestIsDroppedAndTheStampCleared) {
  GfxCallbacks().glData = nullptr;
  LastInputTime = 100;
  make3dlist();
  EXPECT_EQ(LastInputTime, 0);
}

}  // namespace
