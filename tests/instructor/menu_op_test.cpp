// The older page handler: clicks on cells of the page grid as the pages
// lay them out, carried out through IMenuOp, with the writes at the stand-in.
#include "app/program/entry_commands.h"
#include "app/instructor/menu_ops/menu_op.h"

#include <cmath>
#include <map>

#include "app/core/aircraft_state.h"
#include "app/core/conflict_state.h"
#include "app/core/action_callbacks.h"
#include "app/program/install_callbacks.h"
#include "app/ui/keys/key_callbacks.h"
#include "app/core/conflict_traffic.h"
#include "app/core/housekeeping_state.h"
#include "app/core/link_wrappers.h"
#include "app/core/page_lines_state.h"
#include "app/core/sim_control.h"
#include "app/core/sim_control_state.h"
#include "app/core/setters_state.h"
#include "app/core/sim_status_state.h"
#include "app/gfx/view3d_state.h"
#include "app/ui/fail_page_state.h"
#include "app/instructor/failures/failure_engine.h"
#include "app/instructor/menu_ops/menu_ops_state.h"
#include "app/instructor/pages/page_sections.h"
#include "app/ui/reposition_state.h"
#include "app/gfx/overlay_state.h"
#include "app/gfx/plot_trace_state.h"
#include "app/gfx/dialog_state.h"
#include "app/ui/entry_commands.h"
#include "app/ui/reference_state.h"
#include "platform/clock.h"
#include "tests/instructor/pages_fixture.h"

namespace {

using vt_test::Lines;

class MenuOps : public vt_test::PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    ConnectNow();
  }
  void TearDown() override {
    ActionCallbacks() = {};
    KeyCallbacks() = {};
    PagesTest::TearDown();
  }
  // The FAIL page as the page builder lays it out, then a click on a slot.
  void FailClick(int slot) {
    PageSlot = {};
    FailSection();
    ASSERT_FALSE(PageSlot[slot].empty()) << "no cell at " << slot;
    IMenuOp("FAIL", static_cast<int16_t>(slot));
  }
  uint8_t Byte(uint32_t offset) { return sim_.ReadValue<uint8_t>(offset); }
};

// Two pages of failures: a bit, a byte, and the engines' page.
void FailFile() {
  FailLines = Lines({"PAGE,HYDRAULICS", "PUMP A/,56D6,.0,1 ,0", "DIM/,55F0,1,1 ,0",
                     "PAGE,-ENGINES & APU", "FIRE/,564B,.1,1 ,0"});
  FailPageCount = 2;
}

TEST_F(MenuOps, FailItemArmedFiredAndTakenBackByClicks) {
  InstallInstructorCallbacks();
  FailFile();
  FailPage = 1;
  FailClick(1);  // PUMP A
  FailClick(23);  // DIM
  EXPECT_EQ(ItemStates, "PUMP A/#DIM/#");
  FailClick(149);  // FAIL NOW
  EXPECT_TRUE(MalfunctionActive);
  MalfunctionStep();
  LinkRequest();
  EXPECT_EQ(Byte(0x56D6), 1);
  EXPECT_EQ(Byte(0x55F0), 1);
  FailClick(1);  // armed: taken back
  EXPECT_EQ(Byte(0x56D6), 0);
  EXPECT_EQ(ItemStates, "DIM/#");
  FailClick(151);  // RESET FAIL
  EXPECT_FALSE(MalfunctionActive);
  EXPECT_TRUE(FailResetPending);
}

TEST_F(MenuOps, FailNavigationItems) {
  FailFile();
  struct Row {
    const char* name;
    int16_t page, scroll;
    const char* label;
    int16_t wantPage, wantScroll;
  };
  const Row rows[] = {
      {"next page past the last", 2, 0, "NEXT PAGE@~", 3, 0},
      {"previous page from the first wraps", 0, 2, "PREV PAGE@~", 2, 0},
      {"move up stops at the top", 1, 0, "MOVE UP@~", 1, 0},
      {"move down", 1, 0, "MOVE DOWN@~", 1, 1},
      {"main page", 2, 3, "MAIN PAGE@", 0, 0},
  };
  for (const Row& r : rows) {
    FailPage = r.page;
    FailScroll = r.scroll;
    PageChanged = false;
    PageSlot[195] = r.label;
    IMenuOp("FAIL", 195);
    EXPECT_EQ(FailPage, r.wantPage) << r.name;
    EXPECT_EQ(FailScroll, r.wantScroll) << r.name;
    EXPECT_TRUE(PageChanged) << r.name;
  }
}

TEST_F(MenuOps, FailOverviewListsThePageTitles) {
  FailFile();
  FailPage = 1;
  FailClick(171);
  EXPECT_EQ(MessageId, "FAILURES OVERVIEW");
  EXPECT_EQ(MessageList[0].substr(0, 24), "MAIN&HYDRAULICS&ENGINES ");
  EXPECT_NE(MessageList[0].find("ENGINES + APU&"), std::string::npos);
  // In the ATA layout it only goes back to the overview page, and ends the call.
  AtaNoFire = true;
  FailPage = 2;
  PageSlot[171] = "OVERVIEW RESET FAIL@";
  MessageId.clear();
  IMenuOp("FAIL", 171);
  EXPECT_EQ(FailPage, 0);
  EXPECT_TRUE(MessageId.empty());
  EXPECT_FALSE(FailResetPending);
}

TEST_F(MenuOps, FailPageLinksAndTitleLines) {
  FailLines = Lines({"HYD/,GOTO,HYDRAULICS", "PAGE,HYDRAULICS", "21 AIR=/,21-0-10",
                     "PAGE,ENGINES", "BACK/,GOTO,MAIN", "NOWHERE/,GOTO,FUEL"});
  FailPageCount = 2;
  PageSlot[5] = "HYD/~@";
  IMenuOp("FAIL", 5);
  EXPECT_EQ(FailPage, 1);
  PageSlot[5] = "NOWHERE/@~";
  IMenuOp("FAIL", 5);
  EXPECT_EQ(FailPage, 0);  // a link that names no page
  PageSlot[7] = "21 AIR=/@@";
  IMenuOp("FAIL", 7);
  EXPECT_EQ(ItemStates, "");  // a title line arms nothing
  EXPECT_TRUE(EscapeSkip);
}

TEST_F(MenuOps, FailTriggerEntries) {
  FailFile();
  struct Row {
    int slot;
    const char* command;
    const char* prompt;
    int16_t length;
  };
  const Row rows[] = {{40, "FAILSPD", "FAILURE SPEED#", 3},
                      {41, "FAILAGL", "FAILURE AGL#", 5},
                      {106, "FAILALT", "FAILURE ALT#", 5},
                      {107, "FAILSEC", "FAILURE SECONDS#", 5}};
  for (const Row& r : rows) {
    EntryOpen = false;
    FailClick(r.slot);
    EXPECT_TRUE(EntryOpen) << r.command;
    EXPECT_EQ(EntryCommand, r.command);
    EXPECT_EQ(EntryPrompt, r.prompt);
    EXPECT_EQ(EntryMaxLen, r.length);
  }
}

TEST_F(MenuOps, DisplaysLabelWithTwoNamesFlipsBoth) {
  sim_.SeedValue<int16_t>(0x0510, 0x0006);
  PageSlot[3] = "CAPT/ND CAPT/PFD@";
  sim_.ClearLog();
  IMenuOp("DISPLAYS", 3);
  PollNow();
  EXPECT_EQ(WordsAt(0x0510), (std::vector<uint16_t>{0x0002, 0x0000}));
}

TEST_F(MenuOps, ViewItems) {
  struct Row {
    const char* label;
    double heading;
  };
  const Row rows[] = {{"  LEFT^  ", -90}, {"RIGHT^", 90}, {"BACK^", -180}, {"FRONT^", 0},
                      {"LEFT", 33}};
  for (const Row& r : rows) {
    ViewHeading = 33;
    PageSlot[2] = r.label;
    IMenuOp("VIEW", 2);
    EXPECT_EQ(ViewHeading, r.heading) << r.label;
  }
  ViewHeading = 33;
  IMenuOp("view", 2);  // page names in exact case
  EXPECT_EQ(ViewHeading, 33);

  PlotIndex = 3;
  PlotLat = {7, 1, 2, 3};
  PageSlot[2] = "PLOT RESET^";
  IMenuOp("VIEW", 2);
  EXPECT_EQ(PlotIndex, 0);
  EXPECT_EQ(PlotLat, std::vector<double>{7});
  EXPECT_EQ(ViewHeading, 33);

  AcftLat = 1;
  AcftLon = 0;
  AcftMagVar = 0;
  PageSlot[2] = "WHERE^";
  IMenuOp("VIEW", 2);
  EXPECT_NEAR(ViewHeading, 360, 1e-6);  // from 0/0 due north to the aircraft
}

TEST_F(MenuOps, RunwayItemOfThePositionPage) {
  RefLat = 47;
  RefLon = 8;
  RefHdg = 90;
  sim_.ClearLog();
  IMenuOp("POSITION", 160);
  EXPECT_EQ(RepositionRequest, 0);  // only slot 159 acts
  IMenuOp("POSITION", 159);
  EXPECT_EQ(RepositionTarget, "RUNWAY");
  EXPECT_EQ(RepositionRequest, 1);
  EXPECT_EQ((std::vector<double>{PendingLat, PendingLon, PendingHdg}),
            (std::vector<double>{47, 8, 90}));
  EXPECT_EQ(PendingAlt, 1);
  LinkRequest();
  EXPECT_EQ(sim_.ReadValue<int32_t>(0x0BE8), 16363);
}

TEST_F(MenuOps, ConflictKindsSetTheVerticalSpeed) {
  struct Row {
    const char* name;
    int slot;
    double vs, want;
  };
  const Row rows[] = {{"above from climbing", 2, 500, -500}, {"above stays", 2, -500, -500},
                      {"above default", 2, 0, -700},        {"level", 3, 800, 0},
                      {"below default", 4, 0, 700},         {"below from descending", 4, -300, 300}};
  for (const Row& r : rows) {
    Conflict[0].VS = r.vs;
    IMenuOp("CONFLICT", static_cast<int16_t>(r.slot));
    EXPECT_EQ(Conflict[0].VS, r.want) << r.name;
  }
  EXPECT_EQ(ConflictKind, "B");
}

// Started ahead and above, moved by the main cycle on virtual time, stopped
// with speed 0 twice.
TEST_F(MenuOps, ConflictTargetStartsRunsAndStops) {
  AcftLat = 47;
  AcftLon = 8;
  AcftTrack = 0;
  AcftGS = 300;
  AcftTrueAlt = 5000;
  Conflict[0].Speed = 300;
  Conflict[0].VS = -1000;
  Conflict[0].Distance = 10;
  ConflictKind = "A";
  PageSlot[5] = "COMMENCE@";
  IMenuOp("CONFLICT", 5);
  const ConflictRecord start = Conflict[0];
  EXPECT_EQ(start.Alt, 6000);  // one minute to meet, 1000 ft above
  EXPECT_EQ(start.Hdg, 180);
  EXPECT_NEAR(start.Lat, 47 + 10.0 / 60, 1e-3);

  sim_.ClearLog();
  plat::SleepMs(3000);
  ConflictTrafficStep();
  EXPECT_EQ(sim_.ReadValue<int32_t>(0x1F80), 12);
  EXPECT_EQ(sim_.ReadValue<int16_t>(0x1F90), -32768);  // 180 degrees
  EXPECT_EQ(sim_.ReadValue<int16_t>(0x1F92), 300);
  EXPECT_EQ(sim_.ReadValue<int16_t>(0x1F94), -1000);
  EXPECT_EQ(sim_.Read(0x1F96, 8), (std::vector<uint8_t>{'S', 'I', 'E', 'R', 'R', 'A', '6', 0}));
  EXPECT_NEAR(Conflict[0].Alt, 6000 - 50, 1);  // 3 s at -1000 ft/min
  EXPECT_NEAR(sim_.ReadValue<float>(0x1F8C), Conflict[0].Alt, 1);

  sim_.ClearLog();
  PageSlot[6] = "STOP@";
  IMenuOp("CONFLICT", 6);
  EXPECT_EQ(Conflict[0].Stamp, 0);
  EXPECT_EQ(WordsAt(0x1F92), (std::vector<uint16_t>{0, 0}));
}

// COMMENCE before the target's speed or start distance was entered (their
// cells show "-"): nothing starts and nothing is written; the line names
// what to enter.
TEST_F(MenuOps, ConflictTargetWithoutSpeedOrStartDistanceDoesNotStart) {
  struct Row {
    const char* name;
    double speed, distance;
    const char* line;
  };
  const Row rows[] = {
      {"no speed, no start distance", 0, 0, "COMMENCE: ENTER TARGET SPEED"},
      {"no speed", 0, 10, "COMMENCE: ENTER TARGET SPEED"},
      {"no start distance", 250, 0, "COMMENCE: ENTER START NM"},
  };
  AcftLat = 47;
  AcftLon = 8;
  AcftGS = 300;
  ConflictKind = "S";
  PageSlot[5] = "COMMENCE@";
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Conflict[0] = ConflictRecord{};
    Conflict[0].Speed = r.speed;
    Conflict[0].Distance = r.distance;
    StatusText.clear();
    sim_.ClearLog();
    IMenuOp("CONFLICT", 5);
    EXPECT_EQ(Conflict[0].Stamp, 0) << "not started";
    plat::SleepMs(3000);
    ConflictTrafficStep();
    PollNow();
    EXPECT_TRUE(WordsAt(0x1F92).empty()) << "nothing written";
    EXPECT_EQ(StatusText, r.line);
  }
}

// The target starts where its lit kind and its entries say, whichever was
// entered first: its record at the stand-in against the trainee at 3000 ft
// and 300 kt (the ground 3000 ft below it unless said). Steps are a kind
// pressed ("ABOVE", "LEVEL", "BELOW") or an entry opened by its cell and
// typed ("CONFVS=1000"). With 300 kt from 10 NM the two meet in a minute.
TEST_F(MenuOps, ConflictTargetStartsWhereItsKindAndEntriesSay) {
  struct Row {
    const char* name;
    std::vector<std::string> steps;
    double alt, vs;    // the start: ft, ft/min; no start when alt is NAN
    const char* line;  // the status line afterwards; "" none
    double radAlt = 3000;
  };
  const std::vector<std::string> spdDis = {"CONFSPD=300", "CONFDIS=10"};
  const auto with = [&](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Row rows[] = {
      {"ABOVE, then V/S 1000", with({"ABOVE", "CONFVS=1000"}, spdDis), 4000, -1000, ""},
      {"V/S 1000, then ABOVE", with(with({"CONFVS=1000"}, spdDis), {"ABOVE"}), 4000, -1000, ""},
      {"BELOW, then V/S 1000", with({"BELOW"}, with(spdDis, {"CONFVS=1000"})), 2000, 1000, ""},
      {"V/S 1000, then BELOW", with({"CONFVS=1000", "BELOW"}, spdDis), 2000, 1000, ""},
      {"LEVEL, then V/S 1000", with({"LEVEL", "CONFVS=1000"}, spdDis), 3000, 0,
       "TARGET V/S: 0 FPM WHILE LEVEL"},
      {"V/S 1000, then LEVEL", with({"CONFVS=1000", "LEVEL"}, spdDis), 3000, 0, ""},
      {"V/S typed under LEVEL, then ABOVE", with({"LEVEL", "CONFVS=1000", "ABOVE"}, spdDis), 4000,
       -1000, "TARGET V/S: 0 FPM WHILE LEVEL"},
      {"ABOVE, V/S 1500, then BELOW", with({"ABOVE", "CONFVS=1500", "BELOW"}, spdDis), 1500, 1500,
       ""},
      {"no kind", with({"CONFVS=1000"}, spdDis), NAN, 0, "COMMENCE: CHOOSE ABOVE, LEVEL OR BELOW"},
      // 100 kt from 50 NM: 7.5 minutes to meet, 5250 ft below at 700 ft/min.
      {"BELOW far out: the climb cut to start 500 ft above the ground",
       {"BELOW", "CONFSPD=100", "CONFDIS=50"}, 3000 - 7.5 * 333, 333,
       "COMMENCE: V/S LIMITED TO 333 FPM BY THE GROUND"},
      {"BELOW, the trainee 550 ft above the ground", with({"BELOW"}, spdDis), NAN, 0,
       "COMMENCE: TOO NEAR THE GROUND FOR BELOW", 550},
  };
  const std::map<std::string, int16_t> cells = {{"ABOVE", 2},   {"LEVEL", 3},    {"BELOW", 4},
                                                {"CONFSPD", 27}, {"CONFVS", 28}, {"CONFDIS", 30}};
  AcftLat = 47;
  AcftLon = 8;
  AcftTrack = 0;
  AcftGS = 300;
  AcftTrueAlt = 3000;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Conflict[0] = ConflictRecord{};
    ConflictKind.clear();
    ConflictVsTyped = 0;
    AcftRadAlt = r.radAlt;
    StatusText.clear();
    for (const std::string& step : r.steps) {
      const size_t eq = step.find('=');
      IMenuOp("CONFLICT", cells.at(step.substr(0, eq)));
      if (eq == std::string::npos) continue;
      ASSERT_EQ(EntryCommand, step.substr(0, eq));
      EntryText = step.substr(eq + 1);
      ExecuteEntryCommand();
    }
    sim_.ClearLog();
    PageSlot[5] = "COMMENCE@";
    IMenuOp("CONFLICT", 5);
    plat::SleepMs(3000);
    ConflictTrafficStep();
    EXPECT_EQ(StatusText, r.line);
    if (std::isnan(r.alt)) {
      EXPECT_EQ(Conflict[0].Stamp, 0) << "not started";
      EXPECT_TRUE(WordsAt(0x1F92).empty()) << "nothing written";
      continue;
    }
    // 3 s flown at its vertical speed since the start.
    EXPECT_NEAR(sim_.ReadValue<float>(0x1F8C), r.alt + r.vs / 20, 1) << "altitude";
    EXPECT_EQ(sim_.ReadValue<int16_t>(0x1F94), r.vs) << "vertical speed";
    EXPECT_GE(sim_.ReadValue<float>(0x1F8C), AcftTrueAlt - r.radAlt + 500 - 1)
        << "not below 500 ft above the ground";
  }
}

// A target above, started from a trainee low over the ground, descends past
// it and levels off 500 ft above that ground (the floor a target below
// starts at), never lower, over a minute of the main cycle.
TEST_F(MenuOps, ARunningTargetLevelsOffAboveTheGround) {
  AcftLat = 47;
  AcftLon = 8;
  AcftTrack = 0;
  AcftGS = 120;
  AcftTrueAlt = 1400;
  AcftRadAlt = 1000;  // the ground at 400 ft
  Conflict[0].Speed = 900;
  Conflict[0].Distance = 5;
  ConflictKind = "A";
  ConflictVsTyped = 9000;
  PageSlot[5] = "COMMENCE@";
  IMenuOp("CONFLICT", 5);
  ASSERT_GT(Conflict[0].Alt, AcftTrueAlt);
  double lowest = Conflict[0].Alt;
  std::string said;
  for (int s = 0; s < 60; s += 3) {
    plat::SleepMs(3000);
    ConflictTrafficStep();
    lowest = std::min<double>(lowest, sim_.ReadValue<float>(0x1F8C));
    if (StatusText.rfind("TARGET", 0) == 0) said = StatusText;
  }
  EXPECT_NEAR(lowest, 900, 1) << "its records never below 500 ft above the ground";
  EXPECT_NEAR(sim_.ReadValue<float>(0x1F8C), 900, 1) << "level there";
  EXPECT_EQ(sim_.ReadValue<int16_t>(0x1F94), 0) << "its vertical speed";
  EXPECT_NE(Conflict[0].Stamp, 0) << "still running";
  EXPECT_EQ(said, "TARGET LEVEL AT 900 FT: NEAR THE GROUND");
}

// Started seconds before midnight: the target moves by the seconds flown,
// not by a day, and is still running after midnight.
class MenuOpsAtMidnight : public MenuOps {
  plat::LocalTime StartTime() override { return {2026, 3, 2, 23, 59, 58, 0}; }
};

TEST_F(MenuOpsAtMidnight, ConflictTargetDoesNotJump) {
  AcftLat = 47;
  AcftLon = 8;
  Conflict[0].Speed = 360;
  Conflict[0].Distance = 10;
  ConflictKind = "S";
  PageSlot[5] = "COMMENCE@";
  IMenuOp("CONFLICT", 5);
  const double lat0 = Conflict[0].Lat;
  plat::SleepMs(4000);  // 00:00:02
  ConflictTrafficStep();
  EXPECT_NEAR(Conflict[0].Lat, lat0 - 0.4 / 60, 1e-3);  // 4 s at 360 kt = 0.4 NM south
  plat::SleepMs(10000);
  ConflictTrafficStep();
  EXPECT_NEAR(Conflict[0].Lat, lat0 - 1.4 / 60, 1e-3);
}

TEST_F(MenuOps, EnvironmentTrafficSwitch) {
  PageSlot[50] = "TRAFFIC TOGGLE@";
  sim_.ClearLog();
  IMenuOp("ENVIRONMENT", 50);
  PollNow();
  EXPECT_EQ(TrafficOn, 1);
  EXPECT_EQ(WordsAt(0x3110), (std::vector<uint16_t>{1009, 1}));
  PageSlot[51] = "DENSITY@";
  IMenuOp("ENVIRONMENT", 51);
  EXPECT_EQ(EntryCommand, "SETTRAFFIC");
  EXPECT_EQ(EntryPrompt, "TRAFFIC DENSITY%");
}

}  // namespace

namespace {

// The numbers typed into the entries the FAIL and CONFLICT items open.
TEST_F(MenuOps, TypedValuesOfTheTriggerAndTargetEntries) {
  struct Row {
    const char* command;
    const char* typed;
    double* target;
    double want;
  };
  const Row rows[] = {{"FAILSPD", "180", &FailSpeed, 180},
                      {"FAILAGL", "1500", &FailAltAgl, 1500},
                      {"FAILALT", "9000", &FailAltMsl, 9000},
                      {"CONFSPD", "50", &Conflict[0].Speed, 80},
                      {"CONFSPD", "999", &Conflict[0].Speed, 900},
                      {"CONFVS", "-1200", &Conflict[0].VS, 1200},
                      {"CONFDIS", "2", &Conflict[0].Distance, 5},
                      {"CONFDIS", "-70", &Conflict[0].Distance, 50}};
  for (const Row& r : rows) {
    EntryCommand = r.command;
    EntryText = r.typed;
    ExecuteEntryCommand();
    EXPECT_EQ(*r.target, r.want) << r.command << " " << r.typed;
  }
  EntryCommand = "FAILSEC";
  EntryText = "30";
  ExecuteEntryCommand();
  EXPECT_EQ(FailSeconds, 30);
  EXPECT_EQ(FailStartTime, plat::SecondsSinceMidnight());
}

}  // namespace
