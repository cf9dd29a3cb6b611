// Lists 112, 113 and 33: the measuring line with its label, the altitude-drag
// mode, the approach geometry and its change detector (the fix's longitude
// and changes that cancel out in a sum recompile it too), and the airport
// circles (a new reference airport on the same latitude gets new circles).
#include "app/map/approach_overlay.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/convert.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/geodesy.h"
#include "app/core/map_frame_state.h"
#include "tests/map/overlay_test_support.h"
#include "app/core/radio_state.h"

namespace {

using layertest::SameColor;

class MapMarkings : public overlaytest::OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    ViewAt(47.5, 8.5, 128);
    Settings.FixDisplay = true;  // the approach geometry's flag
    FsConnected = true;          // the aircraft as the link reads it
  }
  // One step in render mode, traced (the dashed circles of list 33 are line
  // loops, which Mesa's feedback mode cannot replay in numbers).
  void Render(void (*step)()) {
    TextTraceOn = true;
    TextTraceLog.clear();
    Capture([] {});
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(cx_ - half_, cx_ + half_, cy_ - half_, cy_ + half_, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    gl().Clear();
    step();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    TextTraceOn = false;
  }
  // Pixels with ink in the whole window.
  int Ink() { return gl().InkCount(0, 0, kWidth, kHeight); }
  // The frame's calls of one step, traced.
  std::vector<vt::test::FeedbackItem> Step(void (*step)()) {
    TextTraceOn = true;
    TextTraceLog.clear();
    auto items = Capture(step);
    TextTraceOn = false;
    return items;
  }
  // The approach inputs: ILS, NAV1 course, fix.
  static void Approach(double ilsLat, double ilsLon, int32_t course, double fixLat,
                       double fixLon) {
    IlsLat = ilsLat;
    IlsLon = ilsLon;
    NavsOut4 = course;
    FixLat = fixLat;
    FixLon = fixLon;
    FixAlt = 3000;
  }
  // Yellow segments of a replay: the extended NAV1 course.
  std::vector<Seg> Yellow(const std::vector<vt::test::FeedbackItem>& items) const {
    std::vector<Seg> out;
    for (const Seg& s : Segments(items))
      if (SameColor(s.color, 1, 1, 0)) out.push_back(s);
    return out;
  }
};

// ---- Measuring line ------------------------------------------------------------------

TEST_F(MapMarkings, MeasuringLineRunsFromThePointerToTheAircraftWithDistanceAndCourse) {
  AcftLat = 47.5;
  AcftLon = 8.5;
  AcftMagVar = -2;
  MouseLat = 47.7;
  MouseLon = 8.5;
  MeasureLine = true;
  const auto items = Step(MeasuringLine);
  const auto segs = Segments(items);
  ASSERT_EQ(segs.size(), 1u);
  EXPECT_NEAR(segs[0].x1, 8.5 * 60, 0.01);
  EXPECT_NEAR(segs[0].y1, 47.7 * 60, 0.01);
  EXPECT_NEAR(segs[0].y2, 47.5 * 60, 0.01);
  EXPECT_TRUE(SameColor(segs[0].color, 1, 1, 1));
  const std::string d = FormatPattern(DistanceNM(47.5, 8.5, 47.7, 8.5), "0.0");
  ASSERT_EQ(TracedTexts(), std::vector<std::string>{d + " NM 358.0\xB0 "});
  EXPECT_EQ(d, "12.0");
}

// The pointer due north of the aircraft: the magnetic course shown lies in
// 0.0 to 359.9 whichever way the variation takes it.
TEST_F(MapMarkings, MeasuredCourseLiesIn0To359) {
  struct Row {
    double magVar;
    const char* course;
  } rows[] = {{0, "0.0"}, {-2, "358.0"}, {3, "3.0"}, {-0.04, "0.0"}};
  AcftLat = 47.5;
  AcftLon = 8.5;
  MouseLat = 47.7;
  MouseLon = 8.5;
  MeasureLine = true;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.course);
    AcftMagVar = r.magVar;
    Step(MeasuringLine);
    EXPECT_EQ(TracedTexts(),
              std::vector<std::string>{std::string("12.0 NM ") + r.course + "\xB0 "});
  }
}

// With the link down the aircraft's position is a placeholder drawn
// nowhere (45 N 10 E); the line runs to the aircraft where the map draws
// it, where the last poll read it (the aircraft's own pair keeps it, the
// map panned or not), and is not drawn while no position was ever read, even
// with the map moved.
TEST_F(MapMarkings, WithTheLinkDownTheLineRunsToTheAircraftAsRead) {
  struct Row {
    const char* name;
    bool panned;
    double mapLat, mapLon, panLat, panLon;
    const char* label;  // nullptr: no line
  } rows[] = {
      {"the map on the aircraft", false, 47.5, 8.5, 47.5, 8.5, "12.0 NM 358.0\xB0 "},
      {"the map panned away", true, 46.0, 7.0, 47.5, 8.5, "12.0 NM 358.0\xB0 "},
      {"no position read yet", false, 0, 0, 0, 0, nullptr},
      {"no position read yet, the map panned", true, 46.0, 7.0, 0, 0, nullptr},
      {"no position read yet, the map back from a pan", false, 46.0, 7.0, 0, 0, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    FsConnected = false;
    AcftLat = 45.0;  // the lost link's placeholder
    AcftLon = 10.0;
    AcftMagVar = -2;
    MapPanned = r.panned;
    MapLat = r.mapLat;
    MapLon = r.mapLon;
    AcftReadLat = r.panLat;
    AcftReadLon = r.panLon;
    MouseLat = 47.7;
    MouseLon = 8.5;
    MeasureLine = true;
    const auto segs = Segments(Step(MeasuringLine));
    if (!r.label) {
      EXPECT_TRUE(segs.empty());
      EXPECT_TRUE(TracedTexts().empty());
      continue;
    }
    ASSERT_EQ(segs.size(), 1u);
    EXPECT_NEAR(segs[0].x2, 8.5 * 60, 0.01);
    EXPECT_NEAR(segs[0].y2, 47.5 * 60, 0.01);
    EXPECT_EQ(TracedTexts(), std::vector<std::string>{r.label});
  }
}

TEST_F(MapMarkings, AltitudeDragOnTheMapPageEmptiesTheLineAndFollowsThePointer) {
  MeasureLine = true;
  MouseLat = 47.7;
  MouseLon = 8.5;
  Step(MeasuringLine);
  MeasureLine = false;
  AltDragMode = true;
  CurrentPage = "MAP";
  MouseLat = 47.6;
  MouseLon = 8.6;
  EXPECT_TRUE(Step(MeasuringLine).empty()) << "the old line is gone";
  EXPECT_EQ(PickLat, 47.6);
  EXPECT_EQ(PickLon, 8.6);
  MeasureMode = true;  // measuring: the picked point stays
  MouseLat = 47.4;
  Step(MeasuringLine);
  EXPECT_EQ(PickLat, 47.6);
  CurrentPage = "MAIN";
  AltDragMode = false;
  MeasureMode = false;
  MouseLat = 47.3;
  Step(MeasuringLine);
  EXPECT_EQ(PickLat, 47.6);
}

// ---- Approach geometry ---------------------------------------------------------------

TEST_F(MapMarkings, ApproachShowsTheExtendedCourseAndTheFixRings) {
  AcftMagVar = 0;
  Approach(47.45, 8.55, 360, 47.3, 8.55);
  const auto items = Step(ApproachGeometry);
  const auto yellow = Yellow(items);
  // The 200 NM line along the NAV1 course (clipped to the view), then the
  // 6 NM and 1 NM dashes round the fix: 12 each.
  ASSERT_EQ(yellow.size(), 1u + 12 + 12);
  EXPECT_NEAR(yellow[0].x1, 8.55 * 60, 0.05);
  EXPECT_NEAR(yellow[0].x2, 8.55 * 60, 0.05);
  for (size_t i = 1; i < yellow.size(); ++i) {
    const double r = std::hypot((yellow[i].x1 - 8.55 * 60) * std::cos(47.3 * M_PI / 180),
                                yellow[i].y1 - 47.3 * 60);
    EXPECT_NEAR(r, i <= 12 ? 6 : 1, 0.1) << i;
  }
}

TEST_F(MapMarkings, WithoutAnIlsTheFixRingsStayLightGrey) {
  Approach(0, 0, 90, 47.3, 8.55);
  const auto segs = Segments(Step(ApproachGeometry));
  ASSERT_EQ(segs.size(), 24u);
  for (const Seg& s : segs) EXPECT_TRUE(SameColor(s.color, 0.9f, 0.9f, 0.9f));
}

TEST_F(MapMarkings, ApproachNeedsShowAtcAndAFixAltitude) {
  Approach(47.45, 8.55, 360, 47.3, 8.55);
  FixAlt = 0;
  EXPECT_TRUE(Step(ApproachGeometry).empty());
  EXPECT_FALSE(gl().IsList(kApproachList)) << "not even compiled";
  FixAlt = 3000;
  Settings.FixDisplay = false;
  EXPECT_TRUE(Step(ApproachGeometry).empty());
  Settings.FixDisplay = true;
  EXPECT_FALSE(Step(ApproachGeometry).empty());
}

TEST_F(MapMarkings, ApproachIsRecompiledWhenAnyOfItsInputsChanges) {
  struct Change {
    const char* name;
    void (*apply)();
    bool recompiles;
  };
  const std::vector<Change> changes = {
      {"nothing", [] {}, false},
      {"NAV1 course by one degree", [] { NavsOut4 += 1; }, true},
      {"fix longitude alone", [] { FixLon += 0.1; }, true},
      {"ILS and fix latitude cancelling out", [] {
         IlsLat += 0.05;
         FixLat -= 0.05;
       }, true},
      {"the aircraft's variation", [] { AcftMagVar += 1; }, true},
      {"the fix altitude only", [] { FixAlt = 4000; }, false},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    Approach(47.45, 8.55, 360, 47.3, 8.55);
    AcftMagVar = 0;
    Step(ApproachGeometry);
    // A marker in the list shows whether the step compiled it anew.
    maptest::MarkerLists({kApproachList});
    c.apply();
    Step(ApproachGeometry);
    EXPECT_EQ(maptest::Markers(Replay(kApproachList)).empty(), c.recompiles);
  }
}

// ---- Airport circles ------------------------------------------------------------------

TEST_F(MapMarkings, AirportCirclesRingTheReferenceAirportAndFollowIt) {
  Settings.AirportCircle = true;
  RefLat = 47.45;
  RefLon = 8.55;
  Render(AirportCircles);
  EXPECT_EQ(TracedTexts(),
            (std::vector<std::string>{"100 NM", "50 NM", "25 NM", "15 NM", "5 NM"}));
  EXPECT_GT(Ink(), 0);

  // A new reference airport on the same latitude gets circles of its own:
  // the 5 NM label sits 5 NM out on course -4 from the new centre.
  RefLon = 8.75;
  Render(AirportCircles);
  ASSERT_EQ(TextTraceLog.size(), 5u);
  for (const auto& e : TextTraceLog) {
    EXPECT_EQ(e.color[0], 1);
    EXPECT_EQ(e.color[1], 0);
  }
  double lat = RefLat, lon = RefLon;
  LatLonToMap(lat, lon, -4, 5);
  EXPECT_NEAR(TextTraceLog[4].x, lon * 60, 0.01);
  EXPECT_NEAR(TextTraceLog[4].y, lat * 60, 0.01);

  // Unchanged: drawn from the list, not compiled again.
  Render(AirportCircles);
  EXPECT_TRUE(TextTraceLog.empty());
  EXPECT_GT(Ink(), 0);
}

// The circles' own switch is enough: the fix display flag of the settings
// record, which no control sets, neither hides them nor shows them.
TEST_F(MapMarkings, AirportCirclesNeedTheirSwitchAndAnAirportOffTheEquator) {
  RefLat = 47.45;
  RefLon = 8.55;
  Render(AirportCircles);
  EXPECT_EQ(Ink(), 0) << "ShowAirportCircle off";
  Settings.AirportCircle = true;
  Settings.FixDisplay = false;
  FixAlt = 0;  // nor do they depend on the fix
  Render(AirportCircles);
  EXPECT_GT(Ink(), 0) << "fix display flag off, as every first run has it";
  Settings.FixDisplay = true;
  Render(AirportCircles);
  EXPECT_GT(Ink(), 0);
  Settings.AirportCircle = false;
  Render(AirportCircles);
  EXPECT_EQ(Ink(), 0) << "switched off again, with the fix display flag on";
  Settings.AirportCircle = true;
  RefLat = 0;
  RefLon = 30;
  Render(AirportCircles);
  EXPECT_EQ(Ink(), 0) << "latitude 0 is never circled";
}

}  // namespace
