// Navaid symbols: which shape lists each symbol replays, in which order,
// where (the translation to 60 x the position), and the state it leaves.
// The symbol transform and the shapes are marker lists here, so the
// feedback stream names every list call and the point where it was made.
#include "app/map/navaid_symbols.h"

#include <functional>
#include <string>
#include <vector>

#include "app/gfx/gfx_state.h"
#include "app/gfx/list_numbers.h"
#include "tests/map/map_test_support.h"

namespace {

using maptest::Markers;
using vt::test::FeedbackItem;

class NavaidSymbols : public maptest::MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    maptest::MarkerLists({kSymbolTransformList, kVorList, kTriangleList, kAirportCircleList,
                          kStarList, kVorLobesList, kVorHexList, kVorSmallHexList});
  }
  std::vector<FeedbackItem> Draw(const std::function<void()>& draw) {
    auto items = gl().CaptureFeedback(draw);
    EXPECT_EQ(MatrixDepth, 0);
    EXPECT_EQ(vt::test::GlModelviewDepth(), 1);
    return items;
  }
  // Window positions of the marker points.
  static std::vector<std::pair<float, float>> Points(const std::vector<FeedbackItem>& items) {
    std::vector<std::pair<float, float>> out;
    for (const auto& it : items)
      if (it.kind == FeedbackItem::kPoint) out.push_back({it.v[0].x, it.v[0].y});
    return out;
  }
};

struct VorCase {
  const char* name;
  double kind;
  std::vector<int> shapes;  // after the symbol transform, list 7
};

TEST_F(NavaidSymbols, VorKindSelectsShapesByItsLastDigit) {
  const std::vector<VorCase> cases = {
      {"plain 0", 0, {10}},
      {"ten", 10, {10}},
      {"twenty", 20, {10}},
      {"lobes 1", 1, {5010}},
      {"hexagon 2", 2, {5011}},
      {"lobes and hexagon 3", 3, {5010, 5011}},
      {"lobes and small hexagon 4", 4, {5010, 5012}},
      {"bits 1 and 4", 5, {5010, 5010, 5012}},
      {"bits 2 and 4", 6, {5011, 5010, 5012}},
      {"all bits 7", 7, {5010, 5011, 5010, 5012}},
      {"no shape 8", 8, {}},
      {"lobes 9", 9, {5010}},
      {"class value 152", 152, {5011}},
      {"half to even 2.5", 2.5, {5011}},
      {"half to even 3.5", 3.5, {5010, 5012}},
      {"negative -3", -3, {5010, 5010, 5012}},
      {"negative -10", -10, {10}},
  };
  for (const VorCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto items = Draw([&] { glVorSymbol(1.0, 2.0, c.kind); });
    std::vector<int> want = {7};
    want.insert(want.end(), c.shapes.begin(), c.shapes.end());
    EXPECT_EQ(Markers(items), want);
    for (auto [x, y] : Points(items)) {  // every shape at (60 x 2, 60 x 1)
      EXPECT_FLOAT_EQ(x, 120);
      EXPECT_FLOAT_EQ(y, 60);
    }
    EXPECT_EQ(vt::test::GlFloat(GL_LINE_WIDTH), 2);
  }
}

struct OneShapeCase {
  const char* name;
  std::function<void(double, double)> symbol;
  int shape;
  float width;
};

TEST_F(NavaidSymbols, FixNdbAndAirportReplayTheirShapeAtThePosition) {
  const std::vector<OneShapeCase> cases = {
      {"fix", glFixSymbol, 11, 2},
      {"ndb", glNdbSymbol, 11, 2},  // the same triangle: only the colour differs
      {"airport", glIcaSymbol, 24, 1},
  };
  for (const OneShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    glColor3f(0.2f, 0.4f, 0.6f);
    auto items = Draw([&] { c.symbol(0.5, 1.5); });
    EXPECT_EQ(Markers(items), (std::vector<int>{7, c.shape}));
    ASSERT_EQ(Points(items).size(), 2u);  // the transform's marker and the shape's
    for (auto [x, y] : Points(items)) {
      EXPECT_FLOAT_EQ(x, 90);
      EXPECT_FLOAT_EQ(y, 30);
    }
    EXPECT_NEAR(items.back().v[0].color.b, 0.6, 0.01);  // the caller's colour
    EXPECT_EQ(vt::test::GlFloat(GL_LINE_WIDTH), c.width);
  }
}

TEST_F(NavaidSymbols, WaypointIsAGreyStarUnderAPinkOneInsideTheMap) {
  // Seen from 100 pixels west of longitude 179.9.
  auto items = Draw([] {
    glTranslated(100 - 60 * 179.9, 0, 0);
    glWptSymbol(0.5, 179.9);
    glLoadIdentity();
  });
  EXPECT_EQ(Markers(items), (std::vector<int>{7, 111, 7, 111}));
  std::vector<FeedbackItem> points;
  for (const auto& it : items)
    if (it.kind == FeedbackItem::kPoint) points.push_back(it);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_NEAR(points[1].v[0].color.r, 0.3, 0.01);  // grey first
  EXPECT_NEAR(points[3].v[0].color.g, 0.5, 0.01);  // then pink (1, 0.5, 1)
  for (const auto& p : points) {
    EXPECT_NEAR(p.v[0].x, 100, 0.01);
    EXPECT_NEAR(p.v[0].y, 30, 0.01);
  }
  GLfloat c[4];
  glGetFloatv(GL_CURRENT_COLOR, c);
  EXPECT_FLOAT_EQ(c[0], 1);
  EXPECT_FLOAT_EQ(c[1], 0.5f);
  EXPECT_FLOAT_EQ(c[2], 1);
  EXPECT_EQ(vt::test::GlFloat(GL_LINE_WIDTH), 2);

  struct Outside {
    const char* name;
    double lat, lon;
  };
  for (const Outside& o : {Outside{"longitude 180", 0.5, 180}, Outside{"longitude -180", 0.5, -180},
                           Outside{"latitude 180", 180, 10}}) {
    SCOPED_TRACE(o.name);
    EXPECT_TRUE(Markers(Draw([&] { glWptSymbol(o.lat, o.lon); })).empty());
  }
}

}  // namespace
