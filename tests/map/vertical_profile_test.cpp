// The vertical profile of the route: where points, labels, the altitude
// scale, the level marks and the scroll bar land in profile units (read
// back from feedback through the page placement), and the view's glide.
#include "app/map/vertical_profile.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/core/settings_state.h"
#include "app/gfx/page_placement.h"
#include "app/map/route_state.h"
#include "tests/map/map_test_support.h"

namespace {

using Point = std::pair<double, double>;
using Segment = std::pair<Point, Point>;

class VerticalProfile : public maptest::MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    // Page placement 250 units away, moved deeper by the page frame until
    // the page area fits the 256-pixel window (Segments reads it back).
    FullScreenMode = false;
    iMenuX = iMenuY = 0;
    iMenuZ = -250;
    TextTraceOn = true;
  }

  // A route of (ident, distance NM, altitude ft) rows from element 1, with
  // element 0 and the blank end element a whole file gives.
  static void SetRoute(const std::vector<std::tuple<std::string, float, float>>& rows) {
    Route.assign(1, RouteRecord{});
    Route[0].Ident.Set("START");
    for (const auto& [id, d, a] : rows) {
      RouteRecord& r = Route.emplace_back();
      r.Ident.Set(id);
      r.Distance = d;
      r.Altitude = a;
    }
    Route.emplace_back();
  }

  // Draws until the view has settled (the glide moves a quarter a time).
  static void Settle() {
    for (int i = 0; i < 80; ++i) glVPath(0, 0);
  }

  // Segments of one colour of a drawing, in profile units (0.1).
  std::vector<Segment> Segments(float r, float g, float b) {
    const auto items = gl().CaptureFeedback([] { glVPath(0, 0); });
    // The profile is drawn 1.25 times its units from (-200, -90) page
    // units, at the pages' placement: pixels per profile unit and the
    // window pixel of the page origin.
    const PagePlacement at = FittedPagePlacement();
    const double depth = std::fabs(at.z), scale = 128 / depth * 1.25;
    const double ox = 128 + 128 * at.x / depth, oy = 128 + 128 * at.y / depth;
    auto unit = [=](const vt::test::FeedbackVertex& v) {
      return Point{std::round(((v.x - ox) / scale + 200) * 10) / 10,
                   std::round(((v.y - oy) / scale + 90) * 10) / 10};
    };
    std::vector<Segment> out;
    for (const auto& it : vt::test::LinesOf(items)) {
      const auto& c = it.v[0].color;
      if (std::fabs(c.r - r) < 0.01 && std::fabs(c.g - g) < 0.01 && std::fabs(c.b - b) < 0.01)
        out.push_back({unit(it.v[0]), unit(it.v[1])});
    }
    return out;
  }
  static bool Has(const std::vector<Segment>& s, Point a, Point b) {
    for (const Segment& x : s)
      if ((x.first == a && x.second == b) || (x.first == b && x.second == a)) return true;
    return false;
  }
  // Scale labels of the last drawing: text and y.
  static std::vector<std::pair<std::string, double>> ScaleLabels() {
    std::vector<std::pair<std::string, double>> out;
    for (const auto& e : TextTraceLog)
      if (e.proc == "glgText" && e.x == -25) out.push_back({e.text, std::round(e.y * 10) / 10});
    return out;
  }
};

TEST_F(VerticalProfile, WidestViewPlacesPointsAndTheScale) {
  SetRoute({{"", 20, 10000}});
  VPathRange = 0;
  Settle();
  EXPECT_DOUBLE_EQ(VPathAlt, 50000);  // 0 is taken as 50000
  EXPECT_NEAR(VPathAltShown, 50000, 0.01);
  TextTraceLog.clear();
  // The point at 20 NM and 10000 ft; the line comes from (0, 0).
  EXPECT_TRUE(Has(Segments(0.5f, 0.5f, 0.5f), {0, 0}, {80, 32}));
  const auto labels = ScaleLabels();
  ASSERT_EQ(labels.size(), 11u);  // 0 to 50000 ft; none at 55000
  EXPECT_EQ(labels[0], (std::pair<std::string, double>{"    0", -3}));
  EXPECT_EQ(labels[1], (std::pair<std::string, double>{" 5000", 13}));
  EXPECT_EQ(labels[10], (std::pair<std::string, double>{"50000", 157}));
}

TEST_F(VerticalProfile, NarrowViewShowsTenMilesAndTwoScaleLines) {
  SetRoute({{"", 20, 10000}});
  VPathAlt = 5000;
  Settle();
  TextTraceLog.clear();
  glVPath(0, 0);
  const auto labels = ScaleLabels();
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[1].first, " 5000");
  EXPECT_NEAR(VPathAltShown, 5000, 0.01);
  // The point would lie at (800, 320): 40 units per NM, 160 per 5000 ft.
  EXPECT_TRUE(Segments(0.5f, 0.5f, 0.5f).size() >= 2u);
}

TEST_F(VerticalProfile, LevelStretchesGetGreenMarksFromTheGround) {
  SetRoute({{"", 10, 8000}, {"", 20, 8000}, {"", 30, 8000}, {"", 40, 6000}});
  VPathAlt = 50000;
  Settle();
  // Marks at the ends of the first level segment and of the level stretch.
  const auto green = Segments(0, 1, 0);
  EXPECT_TRUE(Has(green, {80, 0}, {80, 25.6}));
  EXPECT_TRUE(Has(green, {120, 0}, {120, 25.6}));
  EXPECT_FALSE(Has(green, {40, 0}, {40, 25.6}));
  EXPECT_FALSE(Has(green, {160, 0}, {160, 19.2}));
}

TEST_F(VerticalProfile, CloseLabelsStepDownAndNamedPointsKeepTheLine) {
  // 0.75 NM apart: 3 units at the widest view.
  SetRoute({{"", 10, 5000}, {" ALPHA ", 20, 10000}, {"BRAVO", 20.75f, 10000}, {"", 30, 5000}});
  Settle();
  TextTraceLog.clear();
  const auto grey = Segments(0.9f, 0.9f, 0.9f);
  std::vector<std::pair<std::string, double>> names;
  for (const auto& e : TextTraceLog)
    if (e.proc == "glgText" && e.x != -25) names.push_back({e.text, std::round(e.y * 10) / 10});
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], (std::pair<std::string, double>{"ALPHA", 33}));
  EXPECT_EQ(names[1], (std::pair<std::string, double>{"BRAVO", 30}));
  EXPECT_TRUE(Has(grey, {83, 0}, {83, 29}));  // its line ends 3 lower too
  // The profile runs from path point to path point.
  EXPECT_TRUE(Has(grey, {40, 16}, {120, 16}));
  EXPECT_DOUBLE_EQ(VPathTop, 30);
}

TEST_F(VerticalProfile, ScrollBarShowsThePartInView) {
  SetRoute({{"", 50, 5000}, {"", 200, 5000}});
  VPathRange = 100;
  Settle();
  // 100 NM in view from 100 NM of 200: the right half of the bar.
  const auto green = Segments(0, 1, 0);
  EXPECT_TRUE(Has(green, {200, 156}, {200, 159}));
  EXPECT_TRUE(Has(green, {400, 159}, {400, 156}));

  SetRoute({{"", 0, 5000}});
  glVPath(0, 0);
  EXPECT_EQ(VPathTop, 0);
  EXPECT_TRUE(Segments(0, 1, 0).empty());  // no scroll bar
  Route.clear();
  glVPath(0, 0);  // no records at all: frame and scale only
}

}  // namespace
