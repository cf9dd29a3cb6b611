// The geometry layers of the navaid step: the ILS feather and the runway
// rectangle (at the equator, where a map unit is a nautical mile both ways,
// so the corners have known places), and the ILS, runway and airport lists
// with their filters, labels, colours and the near-runway table.
#include "app/map/runway_lists.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/core/settings_state.h"
#include "app/core/aircraft_state.h"
#include "app/map/navaid_layers.h"
#include "tests/map/layer_test_support.h"
#include "app/gfx/map_layer_state.h"
#include "app/gfx/gfx_state.h"
#include "app/navdata/navdata_state.h"

namespace {

using layertest::Rec;
using layertest::SameColor;

class RunwayLists : public layertest::LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    MapLat = 0;
    MapLon = 0;
    AcftLat = 0;
    AcftLon = 0;
    ViewAt(0, 0, 32);
  }
  // Only the given records in Picked().
  static void PickOnly(const std::vector<NavaidRecord>& records) {
    Picked.assign(1, NavaidRecord{});
    Picked.insert(Picked.end(), records.begin(), records.end());
  }
  static bool Near(double x, double y, double ex, double ey, double tol = 0.02) {
    return std::fabs(x - ex) < tol && std::fabs(y - ey) < tol;
  }
};

struct FeatherCase {
  const char* name;
  double course;
  // Expected P1, P2, P3 in NM (map units at the equator) from P0 at 0/0.
  double p1x, p1y, p2x, p2y, p3x, p3y;
};

TEST_F(RunwayLists, IlsFeatherReachesBackNineAndTenMiles) {
  const double s3 = 10 * std::sin(3 * M_PI / 180), c3 = 10 * std::cos(3 * M_PI / 180);
  const std::vector<FeatherCase> cases = {
      // Approach course east: the feather lies west of the localiser.
      {"course 90", 90, -9, 0, -c3, s3, -c3, -s3},
      {"course 360", 360, 0, -9, -s3, -c3, s3, -c3},
      {"course 0 as 360", 0, 0, -9, -s3, -c3, s3, -c3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const IlsFeather f = IlsFeatherOf({0, 0}, c.course);
    auto segs = Segments(Capture([&] { DrawIlsFeather(f); }));
    // One loop P0, P1, P2, P0, P3, P1 and back to P0.
    const std::vector<std::pair<double, double>> want = {
        {0, 0}, {c.p1x, c.p1y}, {c.p2x, c.p2y}, {0, 0}, {c.p3x, c.p3y}, {c.p1x, c.p1y}};
    ASSERT_EQ(segs.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(Near(segs[i].x1, segs[i].y1, want[i].first, want[i].second))
          << segs[i].x1 << " " << segs[i].y1;
      const auto& to = want[(i + 1) % want.size()];
      EXPECT_TRUE(Near(segs[i].x2, segs[i].y2, to.first, to.second));
    }
    EXPECT_EQ(vt::test::GlFloat(GL_LINE_WIDTH), 2);
  }
}

TEST_F(RunwayLists, RunwayRectangleCornersGoRoundFromTheLeftOfTheStart) {
  // Heading east from 0/0, half-length 1, half-width 0.25: A on the left
  // (north) of the start, B and C at the far end, D on the right (south).
  const RunwayRect r = RunwayRectOf({0, 0}, 90, 1, 0.25);
  EXPECT_TRUE(Near(r.a.lon * 60, r.a.lat * 60, 0, 0.25, 1e-4));
  EXPECT_TRUE(Near(r.b.lon * 60, r.b.lat * 60, 2, 0.25, 1e-4));
  EXPECT_TRUE(Near(r.c.lon * 60, r.c.lat * 60, 2, -0.25, 1e-4));
  EXPECT_TRUE(Near(r.d.lon * 60, r.d.lat * 60, 0, -0.25, 1e-4));
}

struct RefCase {
  const char* name;
  bool onlyRef;
  std::vector<std::string> drawn;  // idents
};

TEST_F(RunwayLists, IlsListFollowsTheReferenceAirportFilter) {
  Settings.ShowID = true;
  Settings.ShowFreq = true;
  RefAirport = "ABC";
  PickOnly({Rec("ILS", "IABC", 0, 0, "ABC 09", 110.3f, 90),
            Rec("ILS", "IABD", 0.01, 0, "ABCD 27", 110.5f, 270),
            Rec("ILS", "ILOW", 0.02, 0, "abc 18", 111.1f, 180),
            Rec("VOR", "NOTI", 0.03, 0, "ABC 09", 111.1f, 180)});
  for (const RefCase& c : {RefCase{"reference airport only", true, {"IABC"}},
                           RefCase{"every ILS", false, {"IABC", "IABD", "ILOW"}}}) {
    SCOPED_TRACE(c.name);
    RefAirportOnly = c.onlyRef;
    TextTraceOn = true;
    TextTraceLog.clear();
    BuildIlsList();
    TextTraceOn = false;
    std::vector<std::string> idents;
    for (const std::string& t : TracedTexts()) idents.push_back(t.substr(3, 4));
    EXPECT_EQ(idents, c.drawn);
  }
  // The label: ident and frequency, at P3 (10 NM back, 3 degrees right of
  // the extended centreline); the feather in (1, 0.4, 0.4) at width 2.
  ASSERT_FALSE(TextTraceLog.empty());
  EXPECT_EQ(TextTraceLog[0].text, "   IABC 110.30");
  const IlsFeather f = IlsFeatherOf({0, 0}, 90);
  EXPECT_NEAR(TextTraceLog[0].x, f.p3.lon * 60, 1e-3);
  EXPECT_NEAR(TextTraceLog[0].y, f.p3.lat * 60, 1e-3);
  glLineWidth(1);
  auto segs = Segments(Replay(kIlsList));
  ASSERT_FALSE(segs.empty());
  EXPECT_TRUE(SameColor(segs[0].color, 1, 0.4f, 0.4f));
  EXPECT_EQ(vt::test::GlFloat(GL_LINE_WIDTH), 2);
}

struct RunwayCase {
  const char* name;
  const char* kind;
  float length;
  double heading;
  bool drawn;
  bool near;
};

TEST_F(RunwayLists, RunwayListDrawsRunwaysLongerThanTheMinimum) {
  MinRwyLen = 6000;
  const std::vector<RunwayCase> cases = {
      {"runway end one foot longer", "RWE", 6001, 90, true, true},
      {"runway one foot longer", "RWY", 6001, 90, true, true},
      {"exactly the minimum", "RWE", 6000, 90, false, false},
      {"no direction", "RWE", 8000, -180, false, true},
      {"another kind", "ICA", 8000, 90, false, false},
  };
  Settings.ShowID = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearNearRunways();
    PickOnly({Rec(c.kind, "09L", 0, 0, "09L/27R ABCD", 0, c.heading, 150, c.length)});
    TextTraceOn = true;
    TextTraceLog.clear();
    BuildRunwayList();
    TextTraceOn = false;
    auto items = Replay(kRunwaysList);
    EXPECT_EQ(!vt::test::PolygonsOf(items).empty(), c.drawn);
    EXPECT_EQ(TracedTexts().size(), c.drawn ? 1u : 0u);
    EXPECT_EQ(NearRunways.size(), c.near ? 2u : 1u);
  }
}

TEST_F(RunwayLists, RunwayShapeDesignatorAndNearRunwayRecord) {
  // 6076 ft (one nautical mile) at heading 90 from 0/0, 148.6 ft wide.
  const NavaidRecord rwy = Rec("RWE", "09L", 0, 0, "09L/27R ABCD", 412, 90, 148.6f, 6076);
  PickOnly({rwy, Rec("RWE", "27R", 0, 0.5, "27R/09L ABCD", 0, 270, 150, 6076)});
  NearRunways.assign(1, NearRunway{});
  for (bool showId : {true, false}) {
    SCOPED_TRACE(showId ? "ShowID on" : "ShowID off");
    Settings.ShowID = showId;
    ClearNearRunways();
    TextTraceOn = true;
    TextTraceLog.clear();
    glDeleteLists(3223, 1);
    maptest::MarkerLists({3223});
    glLineWidth(3);
    BuildRunwayList();
    TextTraceOn = false;
    // The 3-D runway scene is dropped so that its view builds it again.
    EXPECT_FALSE(vt::test::GlHarness::IsList(3223));

    auto items = Replay(kRunwaysList);
    EXPECT_EQ(vt::test::GlFloat(GL_LINE_WIDTH), 3);  // the list sets no width
    // Fill: translucent dark grey; drawn length about one nautical mile.
    auto polys = vt::test::PolygonsOf(items);
    ASSERT_FALSE(polys.empty());
    EXPECT_TRUE(SameColor(polys[0].v[0].color, 0.2f, 0.2f, 0.2f, 0.5f));
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const auto& p : polys)
      for (const auto& v : p.v) {
        if (MapX(v.x) > 15) continue;  // only the runway at 0/0
        minX = std::min(minX, MapX(v.x)), maxX = std::max(maxX, MapX(v.x));
        minY = std::min(minY, MapY(v.y)), maxY = std::max(maxY, MapY(v.y));
      }
    EXPECT_NEAR(maxX - minX, 6076 / 3.28084 / 3780 * 1.02 * 2, 0.15);
    EXPECT_NEAR(maxX - minX, 1.0, 0.15);
    EXPECT_NEAR(maxY - minY, 2 * 148.6 / 3.28084 / 3780 * 2.5, 0.15);
    // Outline in (0.8, 0.8, 0.8) and the centreline in light grey.
    bool outline = false, centreline = false;
    for (const auto& s : Segments(items)) {
      if (SameColor(s.color, 0.8f, 0.8f, 0.8f)) outline = true;
      if (SameColor(s.color, 0.9f, 0.9f, 0.9f) && std::fabs(s.y1) < 0.2 && std::fabs(s.y2) < 0.2)
        centreline = true;
    }
    EXPECT_TRUE(outline);
    EXPECT_TRUE(centreline);

    // The designator " 09L " at the start end's right-hand corner (D).
    if (showId) {
      ASSERT_EQ(TracedTexts(), (std::vector<std::string>{" 09L ", " 27R "}));
      const RunwayRect r = RunwayRectOf({0, 0}, 90, 6076 / 3.28084 / 3780 * 1.02,
                                        148.6 / 3.28084 / 3780 * 2.5);
      EXPECT_NEAR(TextTraceLog[0].x, r.d.lon * 60, 1e-3);
      EXPECT_NEAR(TextTraceLog[0].y, r.d.lat * 60, 1e-3);
    } else {
      EXPECT_TRUE(TracedTexts().empty());
    }

    // Both ends lie within 100 NM of the aircraft at 0/0.
    ASSERT_EQ(NearRunways.size(), 3u);
    const NearRunway& n = NearRunways[1];
    EXPECT_EQ(n.Lat, 0);
    EXPECT_EQ(n.Lon, 0);
    EXPECT_EQ(n.Width, 149);
    EXPECT_EQ(n.Length, 6076);
    EXPECT_FLOAT_EQ(static_cast<float>(n.Freq), 412);
    EXPECT_EQ(n.Direction, 90);
    EXPECT_EQ(n.Name, "27R");
  }

  // The aircraft 100 NM (flat) away or more: nothing near.
  AcftLat = 0;
  AcftLon = 100.0 / 60;
  ClearNearRunways();
  PickOnly({rwy});
  BuildRunwayList();
  EXPECT_EQ(NearRunways.size(), 1u);
}

// An "RWE" stands at its threshold and runs from there; an "RWY" stands at
// the runway's centre and is drawn centred on it, so that neither runs past
// the far threshold. The centreline and the designator follow the shape.
TEST_F(RunwayLists, RunwayRecordsAreDrawnFromTheirThresholdOrAboutTheirCentre) {
  const double l = 6076 / 3.28084 / 3780 * 1.02;  // half-length, NM
  const double w = 150 / 3.28084 / 3780 * 2.5;
  struct Case {
    const char* name;
    const char* kind;
    double from, to;  // x extent, NM east of the record at 0/0
  } cases[] = {
      {"runway end: from its threshold", "RWE", 0, 2 * l},
      {"runway: about its centre", "RWY", -l, l},
  };
  Settings.ShowID = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PickOnly({Rec(c.kind, "ABCD", 0, 0, "09L/27R", 0, 90, 150, 6076)});
    TextTraceOn = true;
    TextTraceLog.clear();
    BuildRunwayList();
    TextTraceOn = false;
    auto items = Replay(kRunwaysList);
    double minX = 1e9, maxX = -1e9;
    for (const auto& p : vt::test::PolygonsOf(items))
      for (const auto& v : p.v) minX = std::min(minX, MapX(v.x)), maxX = std::max(maxX, MapX(v.x));
    EXPECT_NEAR(minX, c.from, 0.02);
    EXPECT_NEAR(maxX, c.to, 0.02);
    bool centreline = false;
    for (const auto& s : Segments(items))
      if (SameColor(s.color, 0.9f, 0.9f, 0.9f) && std::fabs(std::min(s.x1, s.x2) - c.from) < 0.02 &&
          std::fabs(std::max(s.x1, s.x2) - c.to) < 0.02)
        centreline = true;
    EXPECT_TRUE(centreline);
    const RunwayRect r = RunwayRectOf({0, c.from / 60}, 90, l, w);
    ASSERT_EQ(TextTraceLog.size(), 1u);
    EXPECT_NEAR(TextTraceLog[0].x, r.d.lon * 60, 1e-3);
    EXPECT_NEAR(TextTraceLog[0].y, r.d.lat * 60, 1e-3);
  }
}

struct AirportCase {
  const char* name;
  bool green, white;
  float r, g, b;
};

TEST_F(RunwayLists, AirportListByLongestRunwayWithColourByBackground) {
  MinRwyLen = 5000;
  Settings.ShowID = true;
  Settings.ShowName = true;
  PickOnly({Rec("ICA", "LONG", 0.1, 0.1, "AIRPORT LONG", 0, 0, 5001),
            Rec("ICA", "EQUAL", 0.2, 0.2, "AIRPORT EQUAL", 0, 0, 5000),
            Rec("ARP", "ARP", 0.3, 0.3, "REFERENCE POINT", 0, 0, 9000)});
  for (const auto& c : {AirportCase{"default", false, false, 1, 1, 1},
                        AirportCase{"green", true, false, 0.9f, 0.9f, 0.9f},
                        AirportCase{"white", false, true, 0.2f, 0.2f, 0.2f}}) {
    SCOPED_TRACE(c.name);
    Settings.BackGroundGreen = c.green;
    BackGroundWhite = c.white;
    TextTraceOn = true;
    TextTraceLog.clear();
    BuildAirportList();
    TextTraceOn = false;
    EXPECT_EQ(TracedTexts(), (std::vector<std::string>{"   LONG AIRPORT LONG "}));
    auto marks = MarksOf(Replay(kAirportsList), kAirportCircleList);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_TRUE(SameColor(marks[0].color, c.r, c.g, c.b));
    EXPECT_NEAR(marks[0].x, 6, 0.3);
    EXPECT_NEAR(marks[0].y, 6, 0.3);
  }
}

TEST_F(RunwayLists, NavaidStepBuildsTheGeometryListsOnlyWhileTheirTogglesAreOn) {
  MapLat = 0;
  maptest::SetNavaids({Rec("ILS", "IONE", 0, 0, "ONE 09", 110.1f, 90),
                       Rec("RWE", "09", 0.01, 0, "09 /27 ONE ", 0, 90, 150, 8000),
                       Rec("ICA", "ONE", 0.02, 0, "ONE", 0, 0, 8000)});
  Settings.ShowILS = Settings.ShowRwy = Settings.ShowAirp = true;
  BuildNavaidLayers();
  EXPECT_FALSE(Replay(kIlsList).empty());
  EXPECT_FALSE(Replay(kRunwaysList).empty());
  EXPECT_FALSE(Replay(kAirportsList).empty());

  // Toggles off: the lists keep what they hold, and the near-runway table
  // is not refilled.
  Settings.ShowILS = Settings.ShowRwy = Settings.ShowAirp = false;
  maptest::SetNavaids({});
  ClearNearRunways();
  BuildNavaidLayers();
  EXPECT_FALSE(Replay(kIlsList).empty());
  EXPECT_FALSE(Replay(kRunwaysList).empty());
  EXPECT_FALSE(Replay(kAirportsList).empty());
  EXPECT_EQ(NearRunways.size(), 1u);
}

}  // namespace
