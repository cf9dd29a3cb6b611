// The simulator's flight plans: the text waypoint line, the search pattern
// from the simulator's path, the newest plan of the share, and list 114 and
// XmlRoute() as a text or XML plan leaves them.
#include "app/map/sim_plans.h"

#include <utime.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/core/reference_airport_state.h"
#include "app/core/setters_state.h"
#include "app/core/settings_state.h"
#include "app/gfx/list_numbers.h"
#include "app/core/map_frame_state.h"
#include "app/map/plan_text_line.h"
#include "app/map/route_state.h"
#include "app/navdata/flight_plan_state.h"
#include "platform/files.h"
#include "tests/map/map_test_support.h"
#include "tests/map/route_test_support.h"

namespace {

TEST(PlanTextLine, FieldsAndPositions) {
  struct Case {
    const char* name;
    const char* line;
    const char* ident;
    double lat, lon;
    bool complete;
    bool altLayout = false;  // the line's empty first field sets the layout
  };
  const std::vector<Case> cases = {
      {"north and west", "waypoint.0=EGLL, A, N51* 28.65', W0* 27.68', +000083.00,", "EGLL ",
       51.4775, -0.461333333, true},
      {"south and east", "waypoint.0=EGLL, A, S51* 28.65', E0* 27.68', +000083.00,", "EGLL ",
       -51.4775, 0.461333333, true},
      {"seven characters: the 3rd to the 7th", "waypoint.1=K1KSEAX, A, N47* 0', W122* 30',",
       "KSEAX", 47, -122.5, true},
      {"three characters: padded, prefix dropped", "waypoint.1=ABC, V, N1* 0', E2* 0',", "C    ",
       1, 2, true},
      {"no position", "waypoint.1=ABCD", "ABCD ", 0, 0, false},
      {"no apostrophes", "waypoint.1=ABCD, A, N10* 30, E20* 30", "ABCD ", 10, 0, false},
      {"no equals sign", "waypoint.", "ypoin", 0, 0, false},
      {"cut after the star", "waypoint.2=ABCD, A, N10*", "ABCD ", 10, 0, false},
      {"empty line", "", "     ", 0, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool alt = false;
    const PlanPointRecord p = ParsePlanWaypointLine(c.line, alt);
    EXPECT_EQ(p.Ident.view(), c.ident);
    EXPECT_NEAR(p.Lat, c.lat, 1e-9);
    EXPECT_NEAR(p.Lon, c.lon, 1e-9);
    EXPECT_EQ(p.complete, c.complete);
    EXPECT_EQ(alt, c.altLayout);
  }
}

TEST(PlanTextLine, EmptyFirstFieldRewritesThisAndLaterLines) {
  bool alt = false;
  // The first field empty: from then on the characters from after "=" to
  // two after the first comma at or after e + 4 are dropped.
  const PlanPointRecord p =
      ParsePlanWaypointLine("waypoint.0=, EGLL, , EGLL, A, N51* 30', W1* 30',", alt);
  EXPECT_TRUE(alt);
  EXPECT_EQ(p.Ident.view(), "EGLL ");  // "XX" + "EGLL": the prefix dropped again
  EXPECT_NEAR(p.Lat, 51.5, 1e-9);
  EXPECT_NEAR(p.Lon, -1.5, 1e-9);
  // A later line with a first field is rewritten too.
  const PlanPointRecord q =
      ParsePlanWaypointLine("waypoint.1=X, LFPG, , LFPG, V, N49* 0', E2* 30',", alt);
  EXPECT_EQ(q.Ident.view(), "LFPG ");
  EXPECT_NEAR(q.Lat, 49, 1e-9);
  EXPECT_NEAR(q.Lon, 2.5, 1e-9);
}

TEST(PlanSearch, PatternFromTheSimulatorPath) {
  struct Case {
    const char* fsPath;
    const char* pattern;  // nullptr: no search
  };
  const std::vector<Case> cases = {
      {"\\\\SIMPC\\SIMFOLDER\\Games\\", "\\\\SIMPC\\fsplans\\*.pln"},
      {"C:\\Program Files\\FS\\", "C:\\fsplans\\*.pln"},
      {"ab\\", "ab\\fsplans\\*.pln"},
      // Either separator cuts the root, and the pattern goes on with it.
      {"C:/Program Files/FS/", "C:/fsplans/*.pln"},
      {"//SIMPC/SIMFOLDER/", "//SIMPC/fsplans/*.pln"},
      {"\\\\SIMPC/SIMFOLDER\\", "\\\\SIMPC/fsplans/*.pln"},
      {"a\\b", nullptr},  // the backslash at position 2 is too early
      {"C:", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fsPath);
    const auto p = PlanSearchPattern(c.fsPath);
    if (c.pattern)
      EXPECT_EQ(p.value_or("<none>"), c.pattern);
    else
      EXPECT_FALSE(p.has_value());
  }
}

class SimPlans : public maptest::MapTest {
 protected:
  vt_test::TempFolder share_;

  void SetUp() override {
    MapTest::SetUp();
    plat::SetMountPoints({{"\\\\SIMPC\\", share_.path()}});
    FsPath = "\\\\SIMPC\\SIMFOLDER\\";
    FSPlansCheck = true;
    FrameCount = 300;
    TextTraceOn = true;
  }
  void TearDown() override {
    plat::SetMountPoints({});
    MapTest::TearDown();
  }
  void WritePlan(const std::string& name, const std::string& text, time_t mtime) {
    share_.write("fsplans/" + name, text);
    utimbuf t{mtime, mtime};
    ASSERT_EQ(utime(share_.at("fsplans/" + name).c_str(), &t), 0);
  }
  std::vector<routetest::Strip> PurpleStrips() {
    return routetest::StripsOf(gl(), -200, 200, 2900, 3300, 1, 0, 1,
                               [] { glCallList(kRouteList); });
  }
  static std::vector<std::string> Labels() {
    std::vector<std::string> out;
    for (const auto& e : TextTraceLog)
      if (e.proc == "glRotText") out.push_back(e.text);
    return out;
  }
};

const char* kTextPlan =
    "[flightplan]\r\ntitle=EGLL to EGKK\r\n"
    "waypoint.0=EGLL, A, N51* 28.00', W0* 30.00', +000083.00,\r\n"
    "waypoint.1=K1MID, V, N51* 3.00', W0* 37.00', +000000.00,\r\n"
    "waypoint.2=EGKK, A, N51* 9.00', W0* 11.00', +000202.00,\r\n";

const char* kXmlPlan =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<SimBase.Document>\r\n"
    "<ATCWaypoint id=\"EGLL\">\r\n"
    "<WorldPosition>N51\xC2\xB0 28' 0.00\",W0\xC2\xB0 30' 0.00\",+000083.00</WorldPosition>\r\n"
    "</SimBase.Document>\r\n";

TEST_F(SimPlans, NewestPlanIsReadDrawnAndKept) {
  WritePlan("old.pln", "waypoint.0=OLD1, A, N10* 0', E10* 0',\r\n", 1000000);
  WritePlan("new.pln", kTextPlan, 2000000);
  BuildSimulatorPlanList();
  ASSERT_EQ(XmlRoute.size(), 4u);
  EXPECT_EQ(XmlRoute[2].Ident.view(), "MID     ");
  EXPECT_NEAR(XmlRoute[2].Lat, 51.05, 1e-9);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"   EGLL ", "   MID  ", "   EGKK "}));
  // One purple strip through the three waypoints (map units, 0.1).
  const auto strips = PurpleStrips();
  ASSERT_EQ(strips.size(), 1u);
  EXPECT_EQ(strips[0], (routetest::Strip{{-30, 3088}, {-37, 3063}, {-11, 3069}}));
}

TEST_F(SimPlans, PlansOfTheSameSecondGoToTheFirstListed) {
  WritePlan("b.pln", "waypoint.0=BBBB, A, N10* 0', E10* 0',\r\n", 2000000);
  WritePlan("a.pln", "waypoint.0=AAAA, A, N10* 0', E10* 0',\r\n", 2000000);
  BuildSimulatorPlanList();
  ASSERT_EQ(XmlRoute.size(), 2u);
  EXPECT_EQ(XmlRoute[1].Ident.trimmed(), "AAAA");
}

TEST_F(SimPlans, EachFileHasItsOwnFormat) {
  // A text plan chosen after an XML plan is read as text, and the other
  // way round.
  WritePlan("a.pln", kXmlPlan, 1000000);
  BuildSimulatorPlanList();
  ASSERT_EQ(XmlRoute.size(), 2u);
  EXPECT_EQ(XmlRoute[1].Ident.trimmed(), "EGLL");
  WritePlan("b.pln", kTextPlan, 2000000);
  BuildSimulatorPlanList();
  EXPECT_EQ(XmlRoute.size(), 4u);
  WritePlan("c.pln", kXmlPlan, 3000000);
  BuildSimulatorPlanList();
  EXPECT_EQ(XmlRoute.size(), 2u);
}

TEST_F(SimPlans, LinesEndingInLfAloneAndDamagedLines) {
  WritePlan("a.pln",
            "waypoint.0=EGLL, A, N51* 28.00', W0* 30.00',\nwaypoint.1=BAD\nwaypoint.2=\n", 1000000);
  BuildSimulatorPlanList();
  ASSERT_EQ(XmlRoute.size(), 4u);  // still drawn and appended, at 0 where cut
  EXPECT_EQ(XmlRoute[2].Lat, 0);
  EXPECT_EQ(maptest::CountLog("flight plan "), 1);
  // Said once for the file as it is, not again at every rebuild; a changed
  // file is a new account.
  BuildSimulatorPlanList();
  EXPECT_EQ(maptest::CountLog("flight plan "), 1);
  WritePlan("a.pln", "waypoint.0=EGLL, A, N51* 28.00', W0* 30.00',\nwaypoint.1=BAD2\n", 1000000);
  BuildSimulatorPlanList();
  EXPECT_EQ(maptest::CountLog("flight plan "), 2);
}

// The plan folder is named from the simulator's path, which any program
// can write: a name that leads out of the mapped folders is not looked
// into, though a plan stands there.
TEST_F(SimPlans, APlanFolderOutsideTheMappedFoldersIsNotRead) {
  vt_test::TempFolder elsewhere;
  elsewhere.write("fsplans/evil.pln", kTextPlan);
  folder_.write("station/fsplans/evil.pln", kTextPlan);
  struct Row {
    const char* name;
    std::string fsPath;
    std::string folder;  // as the log names it
  } rows[] = {
      // Cut at its first separator from the third character, "/" too.
      {"a path of this computer", elsewhere.path() + "\\FS\\",
       elsewhere.path().substr(0, elsewhere.path().find('/', 2) + 1) + "fsplans"},
      {"a name in the working folder", "station\\FS\\", "station\\fsplans"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    FsPath = r.fsPath;
    BuildSimulatorPlanList();
    EXPECT_FALSE(glIsList(kRouteList));
    EXPECT_LE(XmlRoute.size(), 1u);
    EXPECT_EQ(maptest::CountLog("flight plans not read from " + r.folder +
                                ": outside the simulator folder"),
              1);
  }
}

TEST_F(SimPlans, NoSearchWithoutItsConditionsAndAnEmptyShareOnce) {
  struct Case {
    const char* name;
    void (*setup)();
  };
  const std::vector<Case> off = {
      {"plans not looked for", [] { FSPlansCheck = false; }},
      {"first 200 frames", [] { FrameCount = 200; }},
      {"no simulator path", [] { FsPath.clear(); }},
      {"path without a root", [] { FsPath = "C:"; }},
  };
  for (const Case& c : off) {
    SCOPED_TRACE(c.name);
    c.setup();
    BuildSimulatorPlanList();
    EXPECT_FALSE(glIsList(kRouteList));
    EXPECT_FALSE(FsPlansMissing);
    SetUp();
  }
  // The share holds no plan: one log line and the status text, then no
  // more searches even after a plan appears.
  BuildSimulatorPlanList();
  EXPECT_TRUE(FsPlansMissing);
  EXPECT_EQ(StatusText, "Please share FS Flightplan folder as FSPLANS");
  WritePlan("a.pln", kTextPlan, 1000000);
  BuildSimulatorPlanList();
  EXPECT_EQ(maptest::CountLog("FSPLANS folder not found"), 1);
  EXPECT_FALSE(glIsList(kRouteList));
}

}  // namespace
