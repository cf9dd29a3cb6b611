// The info box: the exact text of the hidden info field for a table of
// fixture states (aircraft only, navaids of each kind, the steering words,
// the panned banner, a distance of 100 NM and more, the last record of the
// table), and that with ShowInfo off the text stays as it was.
#include "app/map/info_box.h"

#include <string>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/map_frame_state.h"
#include "app/gfx/map_layer_state.h"
#include "app/map/number_fields.h"
#include "app/core/geodesy.h"
#include "tests/map/overlay_test_support.h"

namespace {

using layertest::Rec;

constexpr const char* kAircraft = "IAS 250 HDG 093.5\xB0 ALT 3500 ft";

class InfoBox : public overlaytest::OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    Settings.ShowInfo = true;
    AcftIAS = 249.6;
    AcftHdg = 93.46;
    AcftAlt = 3500.2;
    AcftMagVar = 0;
    // The aircraft as the poll read it, the map following it.
    FsConnected = true;
    AcftLat = MapLat = 47.5;
    AcftLon = MapLon = 8.5;
    maptest::SetNavaids({
        Rec("VOR", "ZUE", 47.59, 8.82, "Zurich East", 110.05f),
        Rec("NDB", "SUL", 47.6, 8.5, "Sulz", 345),
        Rec("FIX", "ABESI", 47.7, 8.4, "ABESI"),
        Rec("ILS", "IZH", 47.45, 8.55, "LSZH 14", 108.1f),
        Rec("VOR", "FAR", 49.5, 8.5, "Far Away", 117.4f),
        Rec("ICA", "LSZH", 47.46, 8.55, "Zurich"),
    });
  }
};

// The line about a navaid from the map centre (47.5, 8.5), as the field
// shows it.
std::string Bearing(double lat, double lon) {
  return " " + FieldFormat(DistanceNM(lat, lon, 47.5, 8.5), "0.0 NM ") + "CRS " +
         FieldFormat(Norm360(RhumbCourse(47.5, 8.5, lat, lon)), "000.0\xB0 ");
}

TEST_F(InfoBox, FieldTextForEachState) {
  struct Case {
    const char* name;
    double found;
    bool lock, standby;
    int16_t phase;
    bool panned;
    std::string expected;
    bool noneRead = false;  // no simulator yet: the map centre is no aircraft
  };
  const std::string crlf = "\r\n";
  const std::vector<Case> cases = {
      {"nothing selected: the aircraft line moves down", 0, false, false, 0, false,
       " " + crlf + " " + crlf + kAircraft + crlf},
      {"a VOR", 1, false, false, 0, false,
       std::string(" ") + kAircraft + crlf + " VOR ZUE ZURICH EAST 110.05 MHZ" + crlf +
           Bearing(47.59, 8.82) + crlf},
      {"an NDB on 345 kHz", 2, false, false, 0, false,
       std::string(" ") + kAircraft + crlf + " NDB SUL SULZ 345 KHZ" + crlf +
           " 6.0 NM CRS 000.0\xB0 " + crlf},
      {"a fix has no frequency", 3, false, false, 0, false,
       std::string(" ") + kAircraft + crlf + " FIX ABESI ABESI" + crlf + Bearing(47.7, 8.4) +
           crlf},
      {"an ILS", 4, false, false, 0, false,
       std::string(" ") + kAircraft + crlf + " ILS IZH LSZH 14 108.1 MHZ" + crlf +
           Bearing(47.45, 8.55) + crlf},
      {"120 NM keeps every digit", 5, false, false, 0, false,
       std::string(" ") + kAircraft + crlf + " VOR FAR FAR AWAY 117.4 MHZ" + crlf +
           " 120.0 NM CRS 000.0\xB0 " + crlf},
      {"the last record of the table", 6, false, false, 0, false,
       std::string(" ") + kAircraft + crlf + " ICA LSZH ZURICH" + crlf + Bearing(47.46, 8.55) +
           crlf},
      {"a record beyond the table is none", 7, false, false, 0, false,
       " " + crlf + " " + crlf + kAircraft + crlf},
      // Switched on but flying to nothing: it waits, and says so.
      {"steering locked, nothing selected", 0, true, false, 0, false,
       std::string(" ") + kAircraft + crlf + " " + crlf + "A/P LOCK STANDBY" + crlf},
      {"steering locked to a record beyond the table", 7, true, false, 0, false,
       std::string(" ") + kAircraft + crlf + " " + crlf + "A/P LOCK STANDBY" + crlf},
      {"steering to the initial approach fix", 2, true, false, 1, false,
       std::string(" ") + kAircraft + crlf + " NDB SUL SULZ 345 KHZ" + crlf +
           " 6.0 NM CRS 000.0\xB0 A/P LOCK IAF" + crlf},
      {"steering on final", 2, true, false, 2, false,
       std::string(" ") + kAircraft + crlf + " NDB SUL SULZ 345 KHZ" + crlf +
           " 6.0 NM CRS 000.0\xB0 A/P LOCK FINAL" + crlf},
      {"steering on standby", 0, true, true, 2, false,
       std::string(" ") + kAircraft + crlf + " " + crlf + "A/P LOCK STANDBY" + crlf},
      {"panned: only the banner", 2, true, false, 0, true,
       std::string(" ") + kAircraft + crlf + " NDB SUL SULZ 345 KHZ" + crlf +
           " PRESS <SPACEBAR> OR RIGHT-CLICK TWICE TO RETURN TO ACFT POSITION" + crlf + crlf},
      {"no position read yet: the navaid without course or distance", 1, false, false, 0, false,
       std::string(" ") + kAircraft + crlf + " VOR ZUE ZURICH EAST 110.05 MHZ" + crlf + crlf,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FoundNavaid = c.found;
    ApLock = c.lock;
    ApStandby = c.standby;
    SteerPhase = c.phase;
    MapPanned = c.panned;
    FsConnected = !c.noneRead;
    UpdateInfoBox();
    EXPECT_EQ(InfoText.text, c.expected);
  }
}

TEST_F(InfoBox, HeadingAltitudeAndSpeedFormats) {
  struct Case {
    double ias, hdg, alt;
    const char* line;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, "IAS 0 HDG 000.0\xB0 ALT 0 ft"},
      {120.5, 359.96, 12345.5, "IAS 120 HDG 000.0\xB0 ALT 12346 ft"},
      {121.5, 5.04, -40, "IAS 122 HDG 005.0\xB0 ALT -40 ft"},
      // The link's heading is the true heading plus the variation: true 000
      // at 23.1 E, true 350 at 20 W.
      {250, -23.1, 3500, "IAS 250 HDG 336.9\xB0 ALT 3500 ft"},
      {250, 370, 3500, "IAS 250 HDG 010.0\xB0 ALT 3500 ft"},
      {250, -0.04, 3500, "IAS 250 HDG 000.0\xB0 ALT 3500 ft"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    AcftIAS = c.ias;
    AcftHdg = c.hdg;
    AcftAlt = c.alt;
    UpdateInfoBox();
    EXPECT_EQ(InfoLine3, c.line);
  }
}

// The course to a navaid due north (rhumb course 360), magnetic: the
// variation takes it below 0 or past 360.
TEST_F(InfoBox, CourseToANavaidLiesIn000To359) {
  struct Case {
    double magVar;
    const char* line;
  };
  const std::vector<Case> cases = {
      {0, " 6.0 NM CRS 000.0\xB0 "},
      {-10, " 6.0 NM CRS 350.0\xB0 "},  // 10 E
      {15, " 6.0 NM CRS 015.0\xB0 "},   // 15 W
      {-0.04, " 6.0 NM CRS 000.0\xB0 "},
  };
  FoundNavaid = 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    AcftMagVar = c.magVar;
    UpdateInfoBox();
    EXPECT_EQ(InfoLine3, c.line);
  }
}

TEST_F(InfoBox, LinesAndFieldKeepTheirTextWhileShowInfoIsOff) {
  FoundNavaid = 1;
  UpdateInfoBox();
  const std::string before = InfoText.text;
  Settings.ShowInfo = false;
  FoundNavaid = 0;
  AcftIAS = 100;
  UpdateInfoBox();
  EXPECT_EQ(InfoText.text, before);
  EXPECT_EQ(InfoLine2, "VOR ZUE ZURICH EAST 110.05 MHZ");
}

}  // namespace
