// Airport diagrams from a fixture .apd: which blocks the wanted key loads
// (codes followed by "#", a longer route code ending in a wanted one), the
// 160 NM boundary from the first runway centre on, the runway-end table
// (texts of elevation and heading, no duplicates across loads), when the
// file is read at all, a missing or ragged file, and what the three lists
// draw: runway rectangles, outlines, taxiway names, gate names, the 3-D
// runway at its elevation.
#include "app/map/airport_diagram.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/run_log.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/gfx_state.h"
#include "app/map/map_frame.h"
#include "app/core/map_frame_state.h"
#include "app/gfx/map_layer_state.h"
#include "app/map/map_lists.h"
#include "app/map/runway_lists.h"
#include "app/core/geodesy.h"
#include "app/gfx/menu_state.h"
#include "tests/map/overlay_test_support.h"

namespace {

using layertest::SameColor;

// One 24-byte record.
std::string Record(const std::string& name, double v1, double v2) {
  std::string r(24, '\0');
  std::string n = name;
  n.resize(8, ' ');
  std::memcpy(r.data(), n.data(), 8);
  std::memcpy(r.data() + 8, &v1, 8);
  std::memcpy(r.data() + 16, &v2, 8);
  return r;
}
// A runway end: the designator is Value2's 8 bytes.
std::string RunwayEnd(const std::string& code, double lat, double lon, double elevHdg,
                      const std::string& designator) {
  std::string r = Record("RN1", lat, lon) + Record("RN2" + code, elevHdg, 0);
  std::string d = designator;
  d.resize(8, ' ');
  std::memcpy(r.data() + 24 + 16, d.data(), 8);
  return r;
}
// An airport block: NAM, one runway (centre, 10000 x 150 ft, elevation 364,
// heading 90) and its two ends.
std::string Airport(const std::string& code, double lat, double lon) {
  return Record("NAM" + code, 0, 0) + Record("RW1", lat, lon) + Record("RW2", 10000, 150) +
         Record("RW3", 364, 90) + RunwayEnd(code, lat, lon - 0.03, 364.09, "09") +
         RunwayEnd(code, lat, lon + 0.03, 364.27, "27");
}

class AirportDiagrams : public overlaytest::OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    AcftLat = 50;
    AcftLon = 8;
    Settings.RefAirportCode = "EDDM";
    ViewAt(50, 8.5, 128);
  }
  void WriteApd(const std::string& bytes) { folder_.write("data/Veltrane.apd", bytes); }
  // Codes of the NAM records in the point list, in order.
  static std::vector<std::string> LoadedCodes() {
    std::vector<std::string> out;
    for (size_t i = 1; i < ApdPoints.size(); ++i)
      if (ApdPoints[i].Name.rfind("NAM", 0) == 0) out.push_back(ApdPoints[i].Name.substr(3, 4));
    return out;
  }
  // Run-log lines that are exactly this message.
  static int LogLines(const std::string& message) {
    int n = 0;
    for (const std::string& m : maptest::LogMessages()) n += m == message;
    return n;
  }
  static std::vector<std::string> RunwayEnds() {
    std::vector<std::string> out;
    for (size_t i = 1; i < ApdRecords.size(); ++i)
      out.push_back(ApdRecords[i].Airport + "/" + ApdRecords[i].Runway);
    return out;
  }
};

// ---- Which airports ------------------------------------------------------------------

TEST_F(AirportDiagrams, WantedKeyLoadsTheNamedAirportsOnly) {
  WriteApd(Airport("EDDF", 50.03, 8.57) + Airport("EDDK", 50.86, 7.14) +
           Airport("EDDM", 48.35, 11.78) + Airport("EDDH", 53.63, 9.99));
  AcftLat = -40;  // no airport near the aircraft
  AcftLon = 100;
  struct Case {
    const char* name;
    std::string ref, picked, route;
    std::vector<std::string> codes;
  };
  const std::vector<Case> cases = {
      {"reference, settings code, picked, route", "EDDF", "EDDF", "EDDM#EDDH#",
       {"EDDF", "EDDM", "EDDH"}},
      {"the settings code alone", "", "", "", {"EDDM"}},
      {"a five-character route code ending in EDDF", "", "", "XEDDF#EDDH#",
       {"EDDF", "EDDM", "EDDH"}},
      {"case counts", "eddk", "", "", {"EDDM"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RefAirport = c.ref;
    FoundAirport = c.picked;
    RouteAirports = c.route;
    AirportDiagramSection();
    EXPECT_EQ(LoadedCodes(), c.codes);
  }
}

TEST_F(AirportDiagrams, AnAirportNearTheAircraftLoadsFromItsFirstRunwayCentreOn) {
  Settings.RefAirportCode = "ZZZZ";
  for (double nm : {159.9, 160.0}) {
    SCOPED_TRACE(nm);
    double lat = AcftLat, lon = AcftLon;
    LatLonToMap(lat, lon, 0, nm);
    // Exactly at the boundary, not a rounding error short of it.
    while (nm == 160 && DistanceNM(lat, lon, AcftLat, AcftLon) < nm) lat = std::nextafter(lat, 90.0);
    ASSERT_NEAR(DistanceNM(lat, lon, AcftLat, AcftLon), nm, 1e-6);
    WriteApd(Airport("NEAR", lat, lon));
    ApdLoadedKey.clear();
    AirportDiagramSection();
    if (nm < 160) {
      ASSERT_EQ(ApdPoints.size(), 1u + 7) << "RW1 to the last runway end, without the NAM";
      EXPECT_EQ(ApdPoints[1].Name, "RW1     ");
    } else {
      EXPECT_EQ(ApdPoints.size(), 1u);
    }
  }
}

// ---- Runway ends -----------------------------------------------------------------------

TEST_F(AirportDiagrams, RunwayEndsAreKeptOnceWithElevationAndHeadingAsText) {
  WriteApd(Airport("EDDM", 48.35, 11.78) + Record("NAM" "EDDX", 0, 0) + Record("RW1", 48, 11) +
           RunwayEnd("EDDX", 48.1, 11.2, 364.253, "08R") +
           RunwayEnd("EDDX", 48.2, 11.3, -12.253, "26L"));
  RefAirport = "EDDX";
  AirportDiagramSection();
  ASSERT_EQ(RunwayEnds(), (std::vector<std::string>{"EDDM/09      ", "EDDM/27      ",
                                                     "EDDX/08R     ", "EDDX/26L     "}));
  const ApdRecord& e = ApdRecords[3];
  EXPECT_EQ(e.LatText, "48.1");
  EXPECT_EQ(e.LonText, "11.2");
  EXPECT_EQ(e.ElevationText, "364");
  EXPECT_EQ(e.HeadingText, "252.999999999986");
  EXPECT_EQ(ApdRecords[4].ElevationText, "-13");
  EXPECT_EQ(ApdRecords[4].HeadingText, "747");

  // Loading the same airports again (another key) adds nothing.
  FoundAirport = "EDDM";
  AirportDiagramSection();
  EXPECT_EQ(RunwayEnds().size(), 4u);
}

// ---- When the file is read -------------------------------------------------------------

TEST_F(AirportDiagrams, UnchangedCodesReadNothingButRecompileThe3dList) {
  WriteApd(Airport("EDDM", 48.35, 11.78));
  AirportDiagramSection();
  ASSERT_EQ(LoadedCodes(), std::vector<std::string>{"EDDM"});
  EXPECT_EQ(LogLines("apd file check end"), 1);
  EXPECT_EQ(ViewScale, 1852);

  WriteApd(Airport("EDDF", 50.03, 8.57));  // the file changes, the codes do not
  maptest::MarkerLists({kDiagramList, kDiagram3dList});
  AirportDiagramSection();
  EXPECT_EQ(LogLines("apd file check"), 2);
  EXPECT_EQ(LogLines("apd file check end"), 1);
  EXPECT_EQ(LoadedCodes(), std::vector<std::string>{"EDDM"});
  EXPECT_FALSE(maptest::Markers(Replay(kDiagramList)).empty()) << "2-D list kept";
  EXPECT_TRUE(maptest::Markers(Replay(kDiagram3dList)).empty()) << "3-D list compiled anew";

  // A new picked airport changes the key: the file is read again.
  FoundAirport = "EDDF";
  AirportDiagramSection();
  EXPECT_EQ(LoadedCodes(), std::vector<std::string>{"EDDF"});
  EXPECT_EQ(LogLines("apd file check end"), 2);
}

TEST_F(AirportDiagrams, MissingFileKeepsThePointsAndRaggedEndIsIgnored) {
  WriteApd(Airport("EDDM", 48.35, 11.78) + std::string(23, 'x'));
  AirportDiagramSection();
  ASSERT_EQ(ApdPoints.size(), 1u + 8);

  std::remove(folder_.at("data/Veltrane.apd").c_str());
  maptest::MarkerLists({kDiagramList});
  FoundAirport = "EDDF";
  AirportDiagramSection();
  EXPECT_EQ(LogLines("apd file check end"), 2);
  EXPECT_EQ(ApdPoints.size(), 1u + 8) << "the last pass's points";
  EXPECT_TRUE(maptest::Markers(Replay(kDiagramList)).empty()) << "recompiled from them";
}

TEST_F(AirportDiagrams, APassThatFindsNothingLeavesTheListsAsTheyWere) {
  WriteApd(Airport("EDDM", 48.35, 11.78));
  AirportDiagramSection();
  maptest::MarkerLists({kDiagramList, kDiagramLabelsList, kDiagram3dList});
  Settings.RefAirportCode = "ZZZZ";
  AcftLat = -40;
  AirportDiagramSection();
  EXPECT_EQ(ApdPoints.size(), 1u);
  for (unsigned l : {kDiagramList, kDiagramLabelsList, kDiagram3dList})
    EXPECT_FALSE(maptest::Markers(Replay(l)).empty()) << l;
}

// Records no airport has are skipped, each said in the run log, with the
// records that continue their item; the rest of the block loads and draws.
TEST_F(AirportDiagrams, DamagedRecordsAreSkippedAndLogged) {
  const double nan = std::nan("");
  const std::string path = "data/Veltrane.apd";
  struct Row {
    const char* name;
    std::string damaged;  // put after the good airport's 8 records
    size_t kept;          // of the damaged item's records
    std::vector<std::string> logged;
  } rows[] = {
      {"a runway of 1e308 ft, and its RW3",
       Record("RW1", 48.3, 11.7) + Record("RW2", 1e308, 150) + Record("RW3", 364, 90), 1,
       {path + " record 10 skipped: runway length or width not a number from 0 to 100000 ft",
        path + " record 11 skipped: part of a damaged item"}},
      {"a NaN position, and the lines from it",
       Record("TW1", nan, 11.7) + Record("TW2", 48.3, 11.7), 0,
       {path + " record 9 skipped: latitude not a number from -90 to 90",
        path + " record 10 skipped: part of a damaged item"}},
      {"a longitude beyond 180", Record("APM", 48.3, 1e9), 0,
       {path + " record 9 skipped: longitude not a number from -180 to 180"}},
      {"an infinite runway-end elevation",
       Record("RN1", 48.3, 11.7) + Record("RN2EDDM", HUGE_VAL, 0), 1,
       {path + " record 10 skipped: runway end elevation out of range"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ApdLoadedKey.clear();
    std::remove(RunLogFileName().c_str());
    WriteApd(Airport("EDDM", 48.35, 11.78) + r.damaged + Record("G1", 48.36, 11.79) +
             Record("G2A1", 48.36, 11.79));
    AirportDiagramSection();
    ASSERT_EQ(ApdPoints.size(), 1u + 8 + r.kept + 2) << "the good records";
    for (size_t i = 1; i < ApdPoints.size(); ++i) {
      EXPECT_TRUE(std::isfinite(ApdPoints[i].Lat) && std::isfinite(ApdPoints[i].Lon)) << i;
      EXPECT_LT(std::fabs(ApdPoints[i].Lat), 1e5) << i;
    }
    EXPECT_EQ(RunwayEnds(), (std::vector<std::string>{"EDDM/09      ", "EDDM/27      "}));
    for (const std::string& line : r.logged) EXPECT_EQ(LogLines(line), 1) << line;
  }
}

// ---- What the lists draw ------------------------------------------------------------------

TEST_F(AirportDiagrams, RunwayIsAGreyRectangleAlongItsHeading) {
  WriteApd(Airport("EDDM", 50, 8.5));
  AirportDiagramSection();
  // The filled rectangle (however feedback splits it), in map units.
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  int filled = 0;
  for (const auto& q : vt::test::PolygonsOf(Replay(kDiagramList))) {
    EXPECT_TRUE(SameColor(q.v[0].color, 0.3f, 0.3f, 0.3f));
    ++filled;
    for (const auto& v : q.v) {
      minX = std::min(minX, MapX(v.x));
      maxX = std::max(maxX, MapX(v.x));
      minY = std::min(minY, MapY(v.y));
      maxY = std::max(maxY, MapY(v.y));
    }
  }
  ASSERT_GT(filled, 0);
  // 10000 ft drawn 0.994 times as long, 150 ft 2.315 times as wide.
  const double halfLength = 10000 / kFeetPerMetre / 3800 * 1.02;
  const double halfWidth = 150 / kFeetPerMetre / 4000 * 2.5;
  const double east = (maxX - minX) * std::cos(50 * M_PI / 180);  // NM
  EXPECT_NEAR(east, 2 * halfLength, 0.02);
  EXPECT_NEAR(maxY - minY, 2 * halfWidth, 0.01);
  EXPECT_NEAR((minY + maxY) / 2, 50 * 60, 0.01);
}

TEST_F(AirportDiagrams, OutlinesTaxiwaysAndTheirNames) {
  WriteApd(Record("NAMEDDM", 0, 0) + Record("APM", 50, 8.5) + Record("APL", 50.01, 8.5) +
           Record("APL", 50.01, 8.52) + Record("TW1A1", 50.02, 8.5) +
           Record("TW2A1", 50.02, 8.54) + Record("TW20", 50.03, 8.54) +
           Record("G1", 50.04, 8.5) + Record("G2B12", 50.041, 8.501));
  Settings.ShowID = true;
  AirportDiagramSection();
  const auto segs = Segments(Replay(kDiagramList));
  // Two outline sides, the closing side back to the APM point, two taxiway
  // segments.
  ASSERT_EQ(segs.size(), 5u);
  EXPECT_NEAR(segs[2].x2, 8.5 * 60, 0.01);
  EXPECT_NEAR(segs[2].y2, 50 * 60, 0.01);
  for (const auto& s : segs) EXPECT_TRUE(SameColor(s.color, 0.6f, 0.6f, 1));

  TextTraceOn = true;
  TextTraceLog.clear();
  BuildDiagramLabelsList();
  TextTraceOn = false;
  // The taxiway named "0" has no label; the gate's name stands at its G1.
  ASSERT_EQ(TracedTexts(), (std::vector<std::string>{"A1", "B12 "}));
  const auto texts = layertest::Texts(Replay(kDiagramLabelsList));
  EXPECT_EQ(texts, (std::vector<std::string>{"A1", "B12 "}));
}

TEST_F(AirportDiagrams, The3dRunwayLiesAtItsElevationWithGreenEnds) {
  WriteApd(Airport("EDDM", 50, 8.5));
  ViewLat = 50;
  ViewLon = 8.5;
  AirportDiagramSection();
  // Replay in a side view: x east-west, y the height (metres, negative up).
  const auto items = gl().CaptureFeedback([] {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-5000, 5000, -500, 500, -1e6, 1e6);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glCallList(kDiagram3dList);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
  });
  const auto polys = vt::test::PolygonsOf(items);
  ASSERT_FALSE(polys.empty());
  const double height = -364 / kFeetPerMetre;  // metres
  for (const auto& p : polys)
    for (const auto& v : p.v) EXPECT_NEAR((v.y - 128) / 128 * 500, height, 0.5);
  int green = 0;
  for (const auto& l : vt::test::LinesOf(items)) green += SameColor(l.v[0].color, 0, 1, 0);
  EXPECT_EQ(green, 2);
}

// ---- In the frame ---------------------------------------------------------------------------

TEST_F(AirportDiagrams, TheFrameDrawsTheDiagramOnlyCloserThanZoom50) {
  WriteApd(Airport("EDDM", 50, 8.5));
  AirportDiagramSection();
  maptest::MarkerLists({kDiagramList, kDiagramLabelsList});
  SetupDone = LogoDone = true;
  WorldReady = 1;
  ShowTaxiways = true;
  Settings.ShowName = true;
  MapLat = LastMapLat = 50;
  MapLon = LastMapLon = 8.5;
  MapCentreX = 8.5 * 60;
  MapCentreY = 50 * 60;
  RecentreLat = BuildLat = 50;
  RecentreLon = BuildLon = 8.5;
  struct Case {
    double zoom;
    bool drawn;
  };
  for (const Case c : {Case{-49.9, true}, Case{-50, false}}) {
    SCOPED_TRACE(c.zoom);
    Settings.Zoom = c.zoom;
    const auto markers = maptest::Markers(gl().CaptureFeedback(FormPaint));
    const bool diagram = std::count(markers.begin(), markers.end(), kDiagramList) == 1;
    const bool labels = std::count(markers.begin(), markers.end(), kDiagramLabelsList) == 1;
    EXPECT_EQ(diagram, c.drawn);
    EXPECT_EQ(labels, c.drawn);
  }
}

}  // namespace
