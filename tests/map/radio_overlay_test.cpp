// The radio overlay, list 26: the frequency readings of the radio words,
// which stations are ringed in which colour, the course lines of a VOR
// received (with the variation at the station), when the list is
// recompiled, and the whole road from the stand-in's radio offsets through
// the link library's fsNavs to the rings.
#include "app/map/radio_overlay.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/link_api.h"
#include "app/program/link_poll.h"
#include "app/map/navaid_layers.h"
#include "app/navdata/magvar.h"
#include "tests/map/overlay_test_support.h"
#include "tests/support/standin_fixture.h"
#include "app/core/radio_state.h"

namespace {

using layertest::Rec;
using layertest::SameColor;

constexpr double kLat = 47.5, kLon = 8.5;

struct Station {
  const char* ident;
  double lat, lon;
};
constexpr Station kZue{"ZUE", 47.59, 8.82};   // VOR 113.10
constexpr Station kSul{"SUL", 47.2, 8.3};     // NDB 345.5
constexpr Station kIzh{"IZH", 47.45, 8.55};   // ILS 108.10
constexpr Station kOth{"OTH", 47.7, 8.2};     // VOR 113.20
constexpr Station kFix{"FIXX", 47.3, 8.9};    // a fix that happens to carry 113.10

class RadioRings : public overlaytest::OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    ViewAt(kLat, kLon, 128);
    MapLat = kLat;
    MapLon = kLon;
    Picked.assign(1, NavaidRecord{});
    Picked.push_back(Rec("VOR", kZue.ident, kZue.lat, kZue.lon, "ZURICH EAST", 113.1f));
    Picked.push_back(Rec("NDB", kSul.ident, kSul.lat, kSul.lon, "", 345.5f));
    Picked.push_back(Rec("ILS", kIzh.ident, kIzh.lat, kIzh.lon, "LSZH 14", 108.1f, 137));
    Picked.push_back(Rec("VOR", kOth.ident, kOth.lat, kOth.lon, "", 113.2f));
    Picked.push_back(Rec("FIX", kFix.ident, kFix.lat, kFix.lon, "", 113.1f));
  }
  // Rings of list 26 as replayed: map position and colour.
  std::vector<layertest::Mark> RingsOfList() { return Rings(Replay(kRadioList)); }
  static bool At(const layertest::Mark& m, const Station& s) {
    return std::fabs(m.x - s.lon * 60) < 0.6 && std::fabs(m.y - s.lat * 60) < 0.6;
  }
  // Direction (degrees clockwise from up) of a segment seen from (x, y).
  static double Bearing(const Seg& s, double x, double y) {
    const double fx = s.x1 - x, fy = s.y1 - y;
    return std::fmod(std::atan2(fx, fy) * 180 / M_PI + 360, 360);
  }
};

// ---- Frequencies -------------------------------------------------------------

TEST_F(RadioRings, RadioWordsReadAsTheirBcdDigits) {
  struct Case {
    const char* name;
    double word;
    bool nav;  // NAV (MHz) or ADF (kHz)
    float expected;
  };
  const std::vector<Case> cases = {
      {"NAV 113.10", 0x1310, true, 113.1f},
      {"NAV 108.10", 0x0810, true, 108.1f},
      {"NAV 108.00", 0x0800, true, 108.0f},
      {"NAV 117.95", 0x1795, true, 117.95f},
      {"ADF 345.5", 0x3455, false, 345.5f},
      {"ADF 1025.0 with the leading 1", 0x10250, false, 1025.0f},
      {"ADF 200.0", 0x2000, false, 200.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto f = c.nav ? NavFrequencyMhz(c.word) : AdfFrequencyKhz(c.word);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(*f, c.expected);
  }
  EXPECT_FALSE(NavFrequencyMhz(std::nan("")).has_value());
}

// ---- What list 26 draws --------------------------------------------------------

TEST_F(RadioRings, TunedStationsAreRingedInTheColourOfTheirRadio) {
  NavsOut2 = 0x1310;  // NAV1 on ZUE, no signal flag
  NavsOut1 = 0;
  NavsOut10 = 0x0810;  // NAV2 on the localiser, receiving it (not a VOR)
  NavsOut9 = 129;
  NavsOut15 = 0x3455;  // ADF on SUL
  BuildRadioList();
  const auto items = Replay(kRadioList);
  const auto rings = Rings(items);
  ASSERT_EQ(rings.size(), 3u);
  EXPECT_TRUE(At(rings[0], kZue));
  EXPECT_TRUE(SameColor(rings[0].color, 0.5f, 0.5f, 0));
  EXPECT_TRUE(At(rings[1], kSul));
  EXPECT_TRUE(SameColor(rings[1].color, 1, 1, 0));
  EXPECT_TRUE(At(rings[2], kIzh));
  EXPECT_TRUE(SameColor(rings[2].color, 0.5f, 0.5f, 0));
  // No VOR received: no course lines, also not for the localiser (129).
  EXPECT_TRUE(Segments(items).empty());
  // Each ring sits in the symbol frame of list 7.
  EXPECT_EQ(MarksOf(items, kSymbolTransformList).size(), 3u);
}

TEST_F(RadioRings, OneStationOnSeveralRadiosGetsARingForEach) {
  NavsOut2 = NavsOut10 = 0x1310;
  BuildRadioList();
  const auto rings = RingsOfList();
  ASSERT_EQ(rings.size(), 2u);
  EXPECT_TRUE(At(rings[0], kZue) && At(rings[1], kZue));
}

TEST_F(RadioRings, AnEmptyPickedTableGivesAnEmptyList) {
  Picked.assign(1, NavaidRecord{});
  NavsOut2 = 0x1310;
  BuildRadioList();
  EXPECT_TRUE(gl().IsList(kRadioList));
  EXPECT_TRUE(Replay(kRadioList).empty());
}

TEST_F(RadioRings, VorReceivedOnNav1ShowsBothSelectedCoursesFromOutsideTheRing) {
  Picked.resize(2);  // ZUE alone
  NavsOut2 = 0x1310;
  NavsOut1 = 128;
  NavsOut4 = 90;   // NAV1 course
  NavsOut12 = 0;   // NAV2 course
  BuildRadioList();
  const auto segs = Segments(Replay(kRadioList));
  ASSERT_EQ(segs.size(), 4u);
  const double x = kZue.lon * 60, y = kZue.lat * 60;
  // Each half starts 29 symbol units from the station (list 7 is a marker
  // here, so symbol units are map units) and runs off the view.
  const double expected[] = {0, 180, 90, 270};  // NAV2's course first, then NAV1's
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(std::hypot(segs[i].x1 - x, segs[i].y1 - y), 29, 0.6);
    EXPECT_NEAR(Bearing(segs[i], x, y), expected[i], 1.5);
    EXPECT_GT(std::hypot(segs[i].x2 - x, segs[i].y2 - y), 60);
    EXPECT_TRUE(SameColor(segs[i].color, 0.5f, 0.5f, 0));
  }
}

TEST_F(RadioRings, Nav2CourseLinesAreDarkerAndTurnedByTheVariationAtTheStation) {
  // A grid with 2 degrees of variation in ZUE's cell (column 9, row 138),
  // in AcftMagVar's sign: 2 W. A selected course c lies at c - 2 true.
  std::string grid(130320, '\0');
  const int16_t cell = static_cast<int16_t>(std::lround(2.0 / (-360.0 / 65535)));
  const size_t at = 2 * (181 * 9 + 138);
  grid[at] = static_cast<char>(cell & 0xFF);
  grid[at + 1] = static_cast<char>((cell >> 8) & 0xFF);
  folder_.write("magvar.fms", grid);
  MagVarStamp = Now();  // no recording into the grid during the test
  ASSERT_NEAR(MagVar(kZue.lat, kZue.lon), 2, 0.01);

  Picked.resize(2);
  NavsOut10 = 0x1310;
  NavsOut9 = 128;
  NavsOut4 = 90;
  NavsOut12 = 45;
  BuildRadioList();
  const auto items = Replay(kRadioList);
  const auto rings = Rings(items);
  ASSERT_EQ(rings.size(), 1u);
  EXPECT_TRUE(SameColor(rings[0].color, 0.5f, 0.5f, 0));
  const auto segs = Segments(items);
  ASSERT_EQ(segs.size(), 4u);
  const double x = kZue.lon * 60, y = kZue.lat * 60;
  const double expected[] = {43, 223, 88, 268};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(Bearing(segs[i], x, y), expected[i], 1.5);
    EXPECT_TRUE(SameColor(segs[i].color, 0.3f, 0.3f, 0));
  }
}

// ---- When list 26 is recompiled --------------------------------------------------

TEST_F(RadioRings, RecompiledWhenAFrequencyOrCourseChangesWhileTheLinkIsUp) {
  FsConnected = true;
  NavsOut2 = 0x1310;
  const auto frame = [&] {
    RadioOverlay();
    return RingsOfList().size();
  };
  EXPECT_EQ(frame(), 1u) << "the first connected frame compiles the list";

  Picked.resize(1);  // the table changes, the radios do not
  EXPECT_EQ(frame(), 1u);
  NavsOut5 = 123;  // not a frequency or course of the overlay
  NavsOut1 = 128;
  EXPECT_EQ(frame(), 1u);
  NavsOut12 = 91;  // NAV2 course
  EXPECT_EQ(frame(), 0u);

  // A change while the link is down is taken as seen: after reconnection
  // the list stays until the radios change again.
  Picked.push_back(Rec("VOR", kZue.ident, kZue.lat, kZue.lon, "", 113.1f));
  FsConnected = false;
  NavsOut4 = 10;
  EXPECT_EQ(frame(), 0u);
  FsConnected = true;
  EXPECT_EQ(frame(), 0u);
  NavsOut15 = 0x3455;
  EXPECT_EQ(frame(), 1u);
}

TEST_F(RadioRings, ANewSelectionOfStationsRecompilesTheList) {
  // The radios are tuned before the first full rebuild has selected any
  // station; the rebuild brings the station, and its ring.
  FsConnected = true;
  NavsOut2 = 0x1310;
  Picked.assign(1, NavaidRecord{});
  RadioOverlay();
  EXPECT_TRUE(RingsOfList().empty());
  maptest::SetNavaids({Rec("VOR", kZue.ident, kZue.lat, kZue.lon, "", 113.1f)});
  SelectPicked();
  RadioOverlay();
  EXPECT_EQ(RingsOfList().size(), 1u);
}

// ---- From the radios of the stand-in ---------------------------------------------------

TEST_F(RadioRings, RingsTheStationsTheStandInsRadiosAreTunedTo) {
  vt_test::StandinFixture sim;
  sim.SeedValue<uint16_t>(0x0350, 0x1310);  // NAV1 113.10
  sim.SeedValue<uint16_t>(0x0352, 0x0810);  // NAV2 108.10
  sim.SeedValue<uint16_t>(0x3300, 2);       // NAV1 receives a VOR
  sim.SeedValue<uint16_t>(0x0C4E, 250);     // NAV1 course
  sim.SeedValue<uint16_t>(0x0C5E, 70);      // NAV2 course
  sim.SeedValue<uint16_t>(0x034C, 0x0345);  // ADF 345 ...
  sim.SeedValue<uint16_t>(0x0356, 5);       // ... .5
  std::string error;
  ASSERT_TRUE(LoadLinkLibraryFrom(std::string(VT_BIN_DIR) + "/libzq.so", &error)) << error;
  struct Unload {
    ~Unload() { UnloadLinkLibrary(); }
  } unload;
  ASSERT_EQ(zq::fsInitialize(0.0), 0);
  ASSERT_EQ(zq::fsInitialize(1.0), 0);
  FsConnected = true;
  // A frame asks for the radios, the next poll fetches them, the frame
  // after reads them.
  ReadRadios();
  int16_t status = 0;
  ASSERT_TRUE(PollStep(status));
  ReadRadios();
  EXPECT_EQ(NavsOut1, 128);
  EXPECT_EQ(NavsOut2, 0x1310);
  EXPECT_EQ(NavsOut4, 250);
  EXPECT_EQ(NavsOut10, 0x0810);
  EXPECT_EQ(NavsOut12, 70);
  EXPECT_EQ(NavsOut15, 0x3455);

  RadioOverlay();
  const auto items = Replay(kRadioList);
  const auto rings = Rings(items);
  ASSERT_EQ(rings.size(), 3u);
  EXPECT_TRUE(At(rings[0], kZue));
  EXPECT_TRUE(At(rings[1], kSul));
  EXPECT_TRUE(At(rings[2], kIzh));
  EXPECT_EQ(Segments(items).size(), 4u);  // ZUE's two courses
}

}  // namespace
