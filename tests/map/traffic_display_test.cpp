// The traffic list (expiry on virtual time, ranges, the 100 NM limit,
// labels and colour) and the intercept trend (points and line in feedback).
#include "app/map/traffic_display.h"

#include <GL/gl.h>

#include <string>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/settings_state.h"
#include "app/gfx/compile_list.h"
#include "app/gfx/fonts.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/list_numbers.h"
#include "app/core/geodesy.h"
#include "platform/clock.h"
#include "tests/map/traffic_test_support.h"
#include "app/core/sim_status_state.h"

namespace {

using layertest::SameColor;
using traffictest::Entry;

// The latitude due north of 0/0 at which the great-circle distance first
// reaches nm nautical miles.
double LatAtDistance(double nm) {
  double lo = 0, hi = 40;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    (GreatCircleDist(0, 0, mid, 0) >= nm ? hi : lo) = mid;
  }
  return hi;
}

class TrafficList : public traffictest::TrafficTest {
 protected:
  void SetUp() override {
    TrafficTest::SetUp();
    MapLat = MapLon = 0;
    ViewAt(0, 0, 120);
  }
  // The two label lines drawn for each aircraft, by the traced texts.
  static std::vector<std::string> DrawnTexts() {
    std::vector<std::string> out;
    for (const auto& e : TextTraceLog)
      if (e.proc == "glTrafficSymbol") out.push_back(e.text);
    return out;
  }
  void Rebuild() {
    TextTraceOn = true;
    TextTraceLog.clear();
    RebuildTrafficList();
    TextTraceOn = false;
  }
};

TEST_F(TrafficList, ExpiryRangesAndTheHundredMileLimit) {
  const struct {
    const char* name;
    double lat;
    float gs;
    float seenAgo;
    int32_t idAfter;  // 0: freed
    int32_t range;    // Range afterwards (77 = left as it was)
    bool drawn;
  } rows[] = {
      {"seen 25 s ago", 0.5, 250, 25, 1, 30, true},
      {"seen 26 s ago", 0.5, 250, 26, 0, 77, false},
      {"standing", 0.5, 0, 0, 3, 77, false},
      {"at 99.6 NM", LatAtDistance(99.6), 250, 0, 4, 100, true},
      {"at 100 NM", LatAtDistance(100), 250, 0, 5, 100, false},
      {"beyond 1000 NM", LatAtDistance(1000), 250, 0, 6, 77, false},
  };
  int id = 0;
  for (const auto& r : rows) {
    TrafficRecord e = Entry(++id, r.lat, 0, 5000, r.gs, Now() - r.seenAgo, r.name);
    e.Range = 77;
    Traffic.push_back(e);
  }
  Rebuild();
  std::vector<std::string> drawn;
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(Traffic[i + 1].Id, rows[i].idAfter);
    EXPECT_EQ(Traffic[i + 1].Range, rows[i].range);
    if (rows[i].drawn) drawn.push_back(TrafficLabel(Traffic[i + 1]) + "  ");
  }
  std::vector<std::string> labels;
  const auto texts = DrawnTexts();
  for (size_t i = 0; i < texts.size(); i += 2) labels.push_back(texts[i]);
  EXPECT_EQ(labels, drawn);
  // Each drawn aircraft is placed where it is.
  const auto marks = MarksOf(Replay(kTrafficList), kTextTransformList);
  ASSERT_EQ(marks.size(), 2 * drawn.size());
  EXPECT_NEAR(marks[0].y, 0.5 * 60, 0.01);
}

TEST_F(TrafficList, LabelsGiveCallSignRelativeAltitudeSpeedAndLevel) {
  AcftTrueAlt = 10000;
  const struct {
    const char* name;
    int32_t alt;
    float gs;
    std::string first, second;
  } rows[] = {
      {"49 ft above", 10049, 250, "ABC123 +0  ", "  25/100"},
      {"50 ft below, half to even", 9950, 250, "ABC123 +0  ", "  25/100"},
      {"151 ft below", 9849, 240, "ABC123 -2  ", "  24/98"},
      {"airliner above", 35000, 250, "ABC123 +250  ", "  25/350"},
      {"tens of knots to even", 11200, 125, "ABC123 +12  ", "  12/112"},
  };
  for (bool noCallSigns : {false, true}) {
    for (const auto& r : rows) {
      SCOPED_TRACE(std::string(r.name) + (noCallSigns ? ", no call signs" : ""));
      DisableTCASCallSigns = noCallSigns;
      Traffic.assign(1, TrafficRecord{});
      Traffic.push_back(Entry(9, 0.2, 0.1, r.alt, r.gs, Now(), "abc123"));
      Rebuild();
      const auto texts = DrawnTexts();
      ASSERT_EQ(texts.size(), 2u);
      EXPECT_EQ(texts[0], noCallSigns ? "   " : r.first);
      EXPECT_EQ(texts[1], r.second);
      const auto segs = Segments(Replay(kTrafficList));
      EXPECT_FALSE(segs.empty());
      for (const auto& s : segs) EXPECT_TRUE(SameColor(s.color, 0.8f, 0.8f, 0));
    }
  }
}

TEST_F(TrafficList, AListWithoutAircraftLeavesLightGrey) {
  Traffic.push_back(Entry(1, 0.2, 0.1, 5000, 0, Now()));  // standing: not drawn
  RebuildTrafficList();
  glColor3f(0, 0, 0);
  glCallList(kTrafficList);
  GLfloat c[4];
  glGetFloatv(GL_CURRENT_COLOR, c);
  EXPECT_TRUE(SameColor({c[0], c[1], c[2], c[3]}, 0.9f, 0.9f, 0.9f));
}

// The traffic list lies outside the fonts' glyph lists: rebuilding it with
// an aircraft on show leaves every glyph drawing what it drew before (it
// once replaced the outline of "d", and a file name such as "airfield.txt"
// on the OBJECTS page showed traffic symbols inside it).
TEST_F(TrafficList, LeavesEveryGlyphOfTheFontsAsItWas) {
  int32_t base = 0;
  std::string face = "duvad";
  MakeOutlineFont(base, face, 0, 400, 0, 0);
  ASSERT_TRUE(glIsList(2000 + 'd'));
  std::vector<size_t> before;
  for (unsigned code = 32; code <= 255; ++code)
    for (unsigned set : {1000u, 2000u}) before.push_back(Replay(set + code).size());
  Traffic.push_back(Entry(1, 0.2, 0.1, 5000, 250, Now(), "DLH4YT"));
  RebuildTrafficList();
  ASSERT_FALSE(Replay(kTrafficList).empty());
  size_t i = 0;
  for (unsigned code = 32; code <= 255; ++code)
    for (unsigned set : {1000u, 2000u})
      EXPECT_EQ(Replay(set + code).size(), before[i++]) << "list " << set + code;
}

// glTargetTrend in feedback: the own aircraft at the map centre 0/0, the
// target due north of it.
class TargetTrend : public traffictest::TrafficTest {
 protected:
  struct Drawn {
    std::vector<vt::test::FeedbackItem> points, lines;
  };
  Drawn Trend(double lat, float gs, float heading) {
    {
      ListCompile compiling(kTraceDotsList);
      glTargetTrend(lat, 0.0, gs, heading);
    }
    ViewAt(2, 0, 400);
    Drawn d;
    for (const auto& it : Replay(kTraceDotsList)) {
      if (it.kind == vt::test::FeedbackItem::kPoint) d.points.push_back(it);
      if (it.kind == vt::test::FeedbackItem::kLine) d.lines.push_back(it);
    }
    return d;
  }
  void SetUp() override {
    TrafficTest::SetUp();
    MapLat = MapLon = LastMapLat = LastMapLon = 0;
  }
};

TEST_F(TargetTrend, PointsUpToTheClosestApproachAndALineToIt) {
  const struct {
    const char* name;
    double tas;
    double lat;  // the target, degrees north of the own aircraft
    float gs, heading;
    size_t points;
    bool line;
    double lineEndMinutes;  // where the line ends on the target's track
  } rows[] = {
      {"own TAS 100 kt", 100, 0.5, 400, 0, 0, false, 0},
      {"receding faster", 200, 0.5, 400, 0, 1, true, 0.25},
      {"head on, meeting after 6 min", 300, 1.0, 300, 180, 7, true, 6.25},
      {"closing for more than 99 min", 150, 99 / 60.0, 100, 0, 99, false, 0},
      {"beyond 100 NM at the first step", 200, 110 / 60.0, 10, 180, 0, false, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    AcftTAS = r.tas;
    const Drawn d = Trend(r.lat, r.gs, r.heading);
    EXPECT_EQ(d.points.size(), r.points);
    ASSERT_EQ(d.lines.size(), r.line ? 1u : 0u);
    for (const auto& p : d.points) EXPECT_TRUE(SameColor(p.v[0].color, 0.5f, 0.5f, 1));
    if (r.line) {
      double endLat = r.lat, endLon = 0;
      LatLonToMap(endLat, endLon, r.heading, r.gs * r.lineEndMinutes / 60);
      const auto& l = d.lines[0];
      EXPECT_TRUE(SameColor(l.v[0].color, 0.7f, 0.7f, 1));
      EXPECT_NEAR(MapX(l.v[0].x), 0, 0.5);
      EXPECT_NEAR(MapY(l.v[0].y), 0, 0.5);
      EXPECT_NEAR(MapY(l.v[1].y), endLat * 60, 0.5);
    }
  }
}

}  // namespace
