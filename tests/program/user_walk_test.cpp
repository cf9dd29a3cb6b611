// The user walk: the program started as a user starts it, beside the
// stand-in, from a cold cache, and driven only with the mouse and keys
// through the window's events. Every page of the main page's index is
// reached and left again; items are pressed and what must follow is
// checked (a page shown, a list or an entry opened, a write at the
// stand-in); and no press outside the map writes the radios.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <filesystem>

#include "app/core/aircraft_state.h"
#include "app/core/approach_state.h"
#include "app/core/conflict_state.h"
#include "app/core/housekeeping_state.h"
#include "app/core/reference_airport_state.h"
#include "app/core/setters_state.h"
#include "app/gfx/dxf_state.h"
#include "app/gfx/view3d_state.h"
#include "app/instructor/menu_ops/menu_ops_state.h"
#include "app/instructor/page_grid.h"
#include "app/ui/reposition_state.h"
#include "app/gfx/plot_trace_state.h"
#include "app/core/editor_state.h"
#include "app/core/settings_record.h"
#include "app/program/shutdown.h"
#include "app/ui/control_page_state.h"
#include "app/instructor/page_registry.h"
#include "app/ui/editor/editor_view_state.h"
#include "app/instructor/selection/selection_state.h"
#include "app/ui/steering_state.h"
#include "app/map/route_state.h"
#include "app/navdata/navdata_state.h"
#include "app/gfx/dialog_state.h"
#include "app/gfx/menu_state.h"
#include "platform/files.h"
#include "tests/support/user_walk.h"

namespace {

using vt_test::ClientPoint;
using vt_test::UserWalk;
using vt_test::EndIsAFault;
using vt_test::PageButtons;
using vt_test::Vor;

// Three VORs around the aircraft (47 N, 8 E): a press that reaches the map
// pick always finds one and, with "SET FS FREQ (CLICK)" on, tunes NAV1.
UserWalk::Options Around(const char* exe) {
  UserWalk::Options o;
  o.exe = exe;
  o.navaids = {Vor("SUD", 46.95, 8.02, 113.10f), Vor("MID", 47.0, 7.96, 114.20f),
               Vor("NOR", 47.05, 8.03, 115.30f)};
  return o;
}

// Leaves lists, entries, the menu and the editor with Esc (not saving) and
// goes back to MAIN.
::testing::AssertionResult BackToMain(UserWalk& walk) {
  for (int k = 0; k < 3 && (MessageActive || EntryOpen || EditActive || MenuOpen); ++k) {
    walk.Key(SDLK_ESCAPE);
    // The editor asks whether to save an edited file: no.
    if (EditActive && !EditPrompt.empty()) walk.Key(SDLK_n);
  }
  if (!IsMainPage(CurrentPage)) {
    if (!walk.PressPageItem("MAIN")) return ::testing::AssertionFailure() << "no MAIN on " << CurrentPage;
  }
  if (!IsMainPage(CurrentPage)) return ::testing::AssertionFailure() << "MAIN left " << CurrentPage;
  return ::testing::AssertionSuccess();
}

// Every page of the main page's index (its navigation buttons), and back
// with its MAIN button.
TEST(UserWalk, EveryPageFromMainAndBack) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk(Around("zqInst"));
  ASSERT_TRUE(IsMainPage(CurrentPage)) << CurrentPage;
  std::vector<std::string> index;
  for (int s = 0; s < kPageSlots; ++s)
    if (PageSlot[s].find("@~") != std::string::npos) index.push_back(UserWalk::Label(PageSlot[s]));
  ASSERT_FALSE(index.empty());
  for (const std::string& item : index) {
    SCOPED_TRACE(item);
    walk.sim().ClearLog();
    ASSERT_TRUE(walk.PressPageItem(item));
    EXPECT_FALSE(IsMainPage(CurrentPage)) << "the first press shows the page";
    EXPECT_GE(UserWalk::SlotOf("MAIN"), 0) << CurrentPage << " has no way back";
    EXPECT_TRUE(BackToMain(walk));
    EXPECT_EQ(walk.RadioWrites(), std::vector<std::string>{});
  }
  SetProgramEndHandler(nullptr);
}

// Every button of every page of the index pressed in turn: none writes the
// radios (only a press on the map may). The index is walked in shards, each
// from a fresh start, so that each run stays short (the pages hold some
// hundred buttons, each pressed as a hand does, frame by frame).
constexpr int kWalkShards = 6;
class UserWalkShard : public ::testing::TestWithParam<int> {};

TEST_P(UserWalkShard, NoButtonOfAnyPageTunesTheRadios) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk(Around("zqInst"));
  walk.sim().ClearLog();
  const std::vector<std::string> index = PageButtons();
  ASSERT_GT(index.size(), 1u);
  for (size_t e = 0; e < index.size(); ++e) {
    if (static_cast<int>(e % kWalkShards) != GetParam()) continue;
    const std::string& entry = index[e];
    ASSERT_TRUE(walk.PressPageItem(entry));
    const std::string page = CurrentPage;
    for (const std::string& item : PageButtons()) {
      SCOPED_TRACE(page + ": " + item);
      // A button a former press took away (a file list, a session chosen)
      // is passed over.
      if (UserWalk::SlotOf(item) < 0) continue;
      ASSERT_TRUE(walk.PressPageItem(item));
      EXPECT_EQ(walk.RadioWrites(), std::vector<std::string>{});
      walk.sim().ClearLog();
      for (int k = 0; k < 3 && (MessageActive || EntryOpen || EditActive || MenuOpen); ++k)
        walk.Key(SDLK_ESCAPE);
      if (CurrentPage == page) continue;
      ASSERT_TRUE(BackToMain(walk));
      ASSERT_TRUE(walk.PressPageItem(entry));
      if (CurrentPage != page) break;  // the page now opens elsewhere
    }
    ASSERT_TRUE(BackToMain(walk));
  }
  SetProgramEndHandler(nullptr);
}
INSTANTIATE_TEST_SUITE_P(UserWalk, UserWalkShard, ::testing::Range(0, kWalkShards));

// ---- Items and what follows them -------------------------------------------

enum class Via { Page, Bar, Option, Map, Type };
struct Step {
  Via via;
  const char* what;
};
Step P(const char* item) { return {Via::Page, item}; }
Step B(const char* caption) { return {Via::Bar, caption}; }
Step O(const char* option) { return {Via::Option, option}; }
// Digits typed into the open entry, then Enter.
Step T(const char* digits) { return {Via::Type, digits}; }
// A press on the open map, in the middle of the window.
Step OnMap() { return {Via::Map, "map"}; }

enum class Effect { Shows, Offers, Lists, Asks, Writes, Changes, Is };
struct Expect {
  Effect effect;
  const char* text = "";
  uint32_t offset = 0;
  double (*value)() = nullptr;  // a setting or mode the press changes
  bool (*holds)() = nullptr;    // a state that holds after the press
};
Expect Shows(const char* page) { return {Effect::Shows, page}; }
// The page now has this item (labels as the grid shows them, markers off).
Expect Offers(const char* item) { return {Effect::Offers, item}; }
Expect Lists(const char* id) { return {Effect::Lists, id}; }
Expect Asks(const char* command) { return {Effect::Asks, command}; }
Expect Writes(uint32_t offset) { return {Effect::Writes, "", offset}; }
Expect Changes(double (*value)()) { return {Effect::Changes, "", 0, value}; }
Expect Is(bool (*holds)()) { return {Effect::Is, "", 0, nullptr, holds}; }

struct Row {
  const char* name;
  std::vector<Step> steps;  // from the main page, the last one is the press checked
  Expect expect;
};

::testing::AssertionResult Do(UserWalk& walk, const Step& s) {
  switch (s.via) {
    case Via::Page:
      return walk.PressPageItem(s.what);
    case Via::Bar:
      return walk.PressBar(s.what);
    case Via::Option:
      return walk.ChooseOption(s.what);
    case Via::Map:
      walk.Click({ClientWidth / 2, ClientHeight / 2});
      return ::testing::AssertionSuccess();
    case Via::Type:
      for (const char* c = s.what; *c; ++c) walk.Key(static_cast<SDL_Keycode>(*c));
      walk.Key(SDLK_RETURN);
      walk.Ticks(5);
      return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure();
}

::testing::AssertionResult Holds(const UserWalk& walk, const Expect& e, double before) {
  switch (e.effect) {
    case Effect::Shows:
      if (CurrentPage == e.text) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << "page " << CurrentPage;
    case Effect::Offers:
      if (UserWalk::SlotOf(e.text) >= 0) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << "no " << e.text << " on " << CurrentPage;
    case Effect::Lists:
      if (MessageActive && MessageId == e.text) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << "list " << (MessageActive ? MessageId : "none");
    case Effect::Asks:
      if (EntryOpen && EntryCommand == e.text) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << "entry " << (EntryOpen ? EntryCommand : "none");
    case Effect::Writes:
      if (!walk.WritesTo(e.offset).empty()) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << "no write to " << std::hex << e.offset;
    case Effect::Changes:
      if (e.value() != before) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << "unchanged: " << before;
    case Effect::Is:
      if (e.holds()) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << "does not hold";
  }
  return ::testing::AssertionFailure();
}

double ShowNdb() { return Settings.ShowNDB; }
double ShowRose() { return Settings.ShowRose; }
double ShowFreq() { return Settings.ShowFreq; }
double Zoom() { return Settings.Zoom; }
double Measure() { return MeasureLine; }
double Steering() { return SteerArmed; }
double Help() { return HelpOpen; }
double Kilograms() { return WeightKG; }
double PayloadShown() { return LoadPageShown; }
double ProfileRange() { return VPathRange; }
double ControlSubPage() { return ControlPage; }
double MenuShown() { return MenuOpen; }
bool Lit(const char* item) { return CellLit(UserWalk::SlotOf(item)); }

// Rows start and end on the main page; add a row for every item that acts.
const std::vector<Row>& InstructorRows() {
  static const std::vector<Row> rows = {
      // The MAP page's buttons and the bar act, and do not pick.
      {"MAP: FREQ switches the frequencies", {P("MAP"), P("FREQ")}, Changes(ShowFreq)},
      {"MAP: ROSE switches the compass rose", {P("MAP"), P("ROSE")}, Changes(ShowRose)},
      {"MAP: REF APT/SELECT lists airports", {P("MAP"), P("REF APT/SELECT")},
       Lists("REFERENCE AIRPORT")},
      {"MAP: REF RWY/SELECT lists runways", {P("MAP"), P("REF RWY/SELECT")},
       Lists("REFERENCE RUNWAY")},
      // The walk's airport has no gates: the list's title says so.
      {"MAP: GATE/SELECT says there are no gates", {P("MAP"), P("GATE/SELECT")},
       Lists("NO GATES")},
      {"MAP: FIND asks for a navaid", {P("MAP"), P("FIND")}, Asks("FIND")},
      {"MAP: ZOOM IN, then FONT +, stay on the page", {P("MAP"), P("ZOOM IN"), P("FONT +")},
       Shows("MAP")},
      {"MAP: MEASURE switches the measuring line", {P("MAP"), P("MEASURE")}, Changes(Measure)},
      {"bar: NDB switches the NDB layer", {B("NDB")}, Changes(ShowNdb)},
      {"bar: ZOOM+ zooms in", {B("ZOOM+")}, Changes(Zoom)},
      {"bar: A/P arms the heading steering", {B("A/P")}, Changes(Steering)},
      {"bar: HELP shows the keyboard help", {B("HELP")}, Changes(Help)},
      {"bar: PLOT lists the plot choices", {B("PLOT")}, Lists("PLOT DISPLAY")},
      {"bar: FIND asks for a navaid", {B("FIND")}, Asks("FIND")},
      {"bar over the MAP page: ROSE", {P("MAP"), B("ROSE")}, Changes(ShowRose)},
      // Other pages.
      {"LOAD/FUEL: WEIGHT LB switches the unit", {P("LOAD/FUEL"), P("WEIGHT LB")},
       Changes(Kilograms)},
      {"LOAD/FUEL: LOAD PAGE shows the payload", {P("LOAD/FUEL"), P("LOAD PAGE")},
       Changes(PayloadShown)},
      {"VPATH: +100 NM moves the profile", {P("VPATH"), P("+100 NM")}, Changes(ProfileRange)},
      {"INSTRUMENTS: AUTOMATIC SCAN shows SCAN", {P("INSTRU-/MENTS"), P("AUTOMATIC SCAN")},
       Shows("SCAN")},
      {"DISPLAYS: CAPT/PFD writes the display word", {P("DISPLAYS"), P("CAPT/PFD")},
       Writes(0x0510)},
      {"CONTROL: SIM/RATE lists the rates", {P("CONTROL"), P("SIM/RATE")}, Lists("SIM RATE")},
      {"CONTROL: SIM RATE 2 X writes the rate", {P("CONTROL"), P("SIM/RATE"), O("SIM RATE 2 X")},
       Writes(0x0C1A)},
      {"CONTROL: ENG1/START writes the starter", {P("CONTROL"), P("ENG1/START")}, Writes(0x0890)},
      // The shipped settings build the FAIL pages from the type's ATA
      // chapters.
      {"FAIL: a chapter shows its failures", {P("FAIL"), P("29 HYDRAULIC POWER=/")},
       Offers("FAIL NOW")},
      // Last: the CONTROL page stays on the page it turned to.
      {"CONTROL: NEXT PAGE turns the page", {P("CONTROL"), P("NEXT PAGE")}, Changes(ControlSubPage)},
  };
  return rows;
}

// The items that had no button, where they are placed. (They move the
// aircraft: a walk of their own.) What the hold buttons, the position
// presets and the conflict target's place do at the simulator is checked
// by the effect walk (effect_walk_test.cpp).
const std::vector<Row>& PlacedRows() {
  static const std::vector<Row> rows = {
      // The holds as the main cycle applies them: the flight-freeze byte,
      // the pause words, the slew word (each on, then off again).
      {"MAIN: FLT/FREEZE writes the flight freeze", {P("FLT/FREEZE")}, Writes(0x3541)},
      {"MAIN: FLT/FREEZE again releases it", {P("FLT/FREEZE")}, Writes(0x3541)},
      {"MAIN: FREEZE pauses", {P("FREEZE")}, Writes(0x0262)},
      {"MAIN: FREEZE again goes on", {P("FREEZE")}, Writes(0x0262)},
      {"MAIN: SLEW/MODE slews", {P("SLEW/MODE")}, Writes(0x05DC)},
      {"MAIN: SLEW/MODE again ends the slew", {P("SLEW/MODE")}, Writes(0x05DC)},
      {"MAIN: SIMULATION/RATE lists the rates", {P("SIMULATION/RATE")}, Lists("SIMULATION RATE")},
      {"MAIN: SIMULATION RATE 4 X writes the rate",
       {P("SIMULATION/RATE"), O("SIM RATE 4 X")}, Writes(0x0C1A)},
      {"LOGGER: VIEW/APPLOG opens the run log", {P("LOGGER"), P("VIEW/APPLOG")},
       Is([] { return EditActive; })},
      {"LOGGER: VIEW/LOGBOOK opens the logbook", {P("LOGGER"), P("VIEW/LOGBOOK")},
       Is([] { return EditActive && EditFileName == "logbook.txt"; })},
      {"LOGGER: VIEW/FLIGHTS opens the flights", {P("LOGGER"), P("VIEW/FLIGHTS")},
       Is([] { return EditActive && EditFileName == "flights.txt"; })},
      // The presets' writes are the effect walk's; these three leave the
      // aircraft where the pick at the end finds the VORs.
      {"POSITION: 10 NM on the ground asks the step machine", {P("POSITION"), P("10 NM")},
       Is([] { return RepositionTarget == "10 NM" && PendingAlt != 0; })},
      {"POSITION: 2500 FT/(R)", {P("POSITION"), P("2500 FT/(R)")},
       Is([] { return RepositionTarget == "2500 FT (R)"; })},
      {"POSITION: AIRWORK/25000 FT", {P("POSITION"), P("AIRWORK/25000 FT")},
       Is([] { return RepositionTarget == "AIRWORK 25000 FT"; })},
      {"POSITION: HOLD L lowers the gear", {P("POSITION"), P("HOLD L")}, Writes(0x0BE8)},
      {"POSITION: RUNWAY lowers the gear", {P("POSITION"), P("RUNWAY")}, Writes(0x0BE8)},
      {"POSITION: LOAD/POSITION lists the saved positions", {P("POSITION"), P("LOAD/POSITION")},
       Lists("LOAD POSITION")},
      {"POSITION: a saved position is loaded back",
       {P("POSITION"), P("LOAD/POSITION"), O("HOME")},
       Is([] { return PendingLat == 47.02 && PendingLon == 8.01; })},
      {"POSITION: SAVE/POSITION asks for the name", {P("POSITION"), P("SAVE/POSITION")},
       Asks("SAVEPOS")},
      {"MAP: REF APT/SELECT, SAVED POSITIONS lists them",
       {P("MAP"), P("REF APT/SELECT"), O("SAVED POSITIONS")}, Lists("LOAD POSITION")},
      {"SLEW: PUSHBACK", {P("SLEW"), P("PUSHBACK")}, Is([] { return TurnCount == 2; })},
      {"SLEW: TURN/LEFT, lit", {P("SLEW"), P("TURN/LEFT")},
       Is([] { return TurnCount == 1 && Lit("TURN/LEFT"); })},
      {"SLEW: STRAIGHT", {P("SLEW"), P("STRAIGHT")}, Is([] { return TurnCount == 2; })},
      {"SLEW: TURN/RIGHT", {P("SLEW"), P("TURN/RIGHT")}, Is([] { return TurnCount == 3; })},
      {"SLEW: TURN/RIGHT again stops", {P("SLEW"), P("TURN/RIGHT")}, Writes(0x31F4)},
      {"APPROACH: REPORT writes the report", {P("APPROACH"), P("REPORT")},
       Is([] { return std::filesystem::exists("reports/output.svg"); })},
      {"APPROACH: RESET/DATA", {P("APPROACH"), P("RESET/DATA")},
       Is([] { return ApproachPoints.size() == 1 && PlotIndex == 0; })},
      {"LOGGER: RESET DATA", {P("LOGGER"), P("RESET DATA")},
       Is([] { return ApproachPoints.size() == 1 && PlotIndex == 0; })},
      {"FLIGHT/MODEL: EDIT/AIRCRAFT.CFG opens the aircraft's file",
       {P("FLIGHT/MODEL"), P("EDIT/AIRCRAFT.CFG")},
       Is([] { return EditActive && EditFileName == AircraftCfgPath; })},
      {"LOAD/FUEL: FILL/RATE asks for the rate", {P("LOAD/FUEL"), P("FILL/RATE")}, Asks("FILLRATE")},
      {"LOAD/FUEL: FILL/TOTAL fills the tanks", {P("LOAD/FUEL"), P("FILL/TOTAL"), T("5000")},
       Writes(0x0B74)},
      {"LOAD/FUEL: the tank selector lists the settings", {P("LOAD/FUEL"), P("NONE")},
       Lists("TANK SELECTOR")},
      {"LOAD/FUEL: a tank selector setting is written", {P("LOAD/FUEL"), P("NONE"), O("ALL")},
       Writes(0x0AF8)},
      // (A target above the aircraft keeps the map's middle free for the
      // pick at the end.)
      {"CONFLICT: ABOVE puts the target above, sinking", {P("CONFLICT"), P("ABOVE")},
       Offers("-700 FPM")},
      {"CONFLICT: the speed entry", {P("CONFLICT"), P("-")}, Asks("CONFSPD")},
      {"CONFLICT: COMMENCE starts the target at the typed speed and distance",
       {P("CONFLICT"), P("-"), T("250"), P("-"), T("10"), P("COMMENCE")},
       Is([] { return Conflict[0].Stamp > 10; })},
      {"CONFLICT: STOP sends it stopped", {P("CONFLICT"), P("STOP")}, Writes(0x1F80)},
      {"VIEW: LEFT", {P("VIEW"), P("LEFT")}, Is([] { return ViewHeading == -90; })},
      {"VIEW: PLOT", {P("VIEW"), P("PLOT")}, Changes([] { return double(ViewShowPlot); })},
      {"ATTITUDE: TOP", {P("ATTITUDE"), P("TOP")}, Is([] { return DxfView == 3; })},
  };
  return rows;
}

// The rows in turn, each from the main page (or the bare map) and back;
// no press of them writes the radios. Then a press on the map itself does
// (so the radio check can fail).
void WalkRows(UserWalk& walk, const std::vector<Row>& rows) {
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_TRUE(IsMainPage(CurrentPage));
    // A move under way is waited for, as a user waits for its end before
    // asking for the next: one asked meanwhile is refused.
    for (int i = 0; i < 400 && RepositionStep != 0; ++i) walk.Ticks(1);
    walk.sim().ClearLog();
    double before = 0;
    bool ok = true;
    for (size_t i = 0; i < r.steps.size() && ok; ++i) {
      if (i + 1 == r.steps.size() && r.expect.value) before = r.expect.value();
      const auto done = Do(walk, r.steps[i]);
      EXPECT_TRUE(done);
      ok = done;
    }
    if (ok) {
      EXPECT_TRUE(Holds(walk, r.expect, before));
    }
    EXPECT_EQ(walk.RadioWrites(), std::vector<std::string>{}) << "a press off the map tuned";
    ASSERT_TRUE(BackToMain(walk));
  }
  walk.sim().ClearLog();
  if (InstructorVisible) {
    ASSERT_TRUE(walk.PressPageItem("MAP"));
  }
  ASSERT_TRUE(Do(walk, OnMap()));
  EXPECT_FALSE(walk.WritesTo(0x0350).empty()) << "the map pick tunes NAV1";
}

TEST(UserWalk, PressesDoWhatTheItemSaysAndNeverTuneOffTheMap) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk(Around("zqInst"));
  WalkRows(walk, InstructorRows());
  SetProgramEndHandler(nullptr);
}

TEST(UserWalk, PlacedItemsDoWhatTheySay) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk::Options o = Around("zqInst");
  // The aircraft in the simulator's folder, shared here.
  o.simFolder = "C:\\SIM\\";
  o.modelPath = "C:\\SIM\\AIRCRAFT\\JET2\\JET2.AIR";
  UserWalk walk(o);
  walk.folder().write("share/AIRCRAFT/JET2/aircraft.cfg", "[General]\r\n");
  plat::SetMountPoints({{"C:\\SIM\\", walk.folder().at("share")}});
  walk.folder().write("positions.txt", "HOME#, 47.02, 8.01, 1400, 90, 0\r\n");
  walk.folder().write("reports/ILSReport.html", "<html></html>\r\n");
  WalkRows(walk, PlacedRows());
  SetProgramEndHandler(nullptr);
}

// The FAIL page shows what is armed: an item of a chapter pressed is lit
// until pressed again; ALL CONDITIONS is lit only while it is on.
TEST(UserWalk, ArmedFailuresAndAllConditionsAreLit) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk(Around("zqInst"));
  ASSERT_TRUE(walk.PressPageItem("FAIL"));
  ASSERT_TRUE(walk.PressPageItem("29 HYDRAULIC POWER=/"));
  // The first item that arms, as the program drew it: a button with a
  // line break, neither navigation nor a value nor a message line ("=").
  std::string item;
  for (int s = 0; s < kPageSlots && item.empty(); ++s) {
    const std::string& t = PageSlot[s];
    if (t.find('@') != std::string::npos && t.find('/') != std::string::npos &&
        t.find_first_of("~*=") == std::string::npos)
      item = UserWalk::Label(t);
  }
  ASSERT_FALSE(item.empty()) << "an item to arm on the chapter's page";
  SCOPED_TRACE(item);
  EXPECT_FALSE(Lit(item.c_str()));
  ASSERT_TRUE(walk.PressPageItem(item));
  EXPECT_TRUE(Lit(item.c_str()));
  ASSERT_TRUE(walk.PressPageItem(item));
  EXPECT_FALSE(Lit(item.c_str()));

  const bool lit[] = {true, false};  // on, then off again
  EXPECT_FALSE(Lit("ALL CONDITIONS"));
  for (bool on : lit) {
    ASSERT_TRUE(walk.PressPageItem("ALL CONDITIONS"));
    EXPECT_EQ(Lit("ALL CONDITIONS"), on);
  }
  SetProgramEndHandler(nullptr);
}

// The map edition: the bar over the bare map.
TEST(UserWalk, TheMapEditionsBarActsAndNeverTunes) {
  const std::vector<Row> rows = {
      {"NDB switches the NDB layer", {B("NDB")}, Changes(ShowNdb)},
      {"PLOT lists the plot choices", {B("PLOT")}, Lists("PLOT DISPLAY")},
      {"ZOOM- zooms out", {B("ZOOM-")}, Changes(Zoom)},
      {"FIND asks for a navaid", {B("FIND")}, Asks("FIND")},
      {"MENU opens the options menu", {B("MENU")}, Changes(MenuShown)},
      {"a press while the menu is open is the menu's", {B("MENU"), OnMap()}, Shows("")},
  };
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk(Around("Veltrane"));
  ASSERT_FALSE(InstructorVisible);
  WalkRows(walk, rows);
  SetProgramEndHandler(nullptr);
}

// The instructor's EXIT on the main page: in full-screen mode the question
// of a simulator shutdown, else the pages give way to the map.
TEST(UserWalk, TheInstructorsExitAsksOrHidesThePages) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk(Around("zqInst"));
  const bool full = FullScreenMode;
  ASSERT_TRUE(walk.PressPageItem("EXIT"));
  if (full) {
    EXPECT_TRUE(MessageActive && MessageId == "SHUTDOWN SIM");
    ASSERT_TRUE(walk.ChooseOption("NO - RETURN TO PROGRAM"));
    EXPECT_FALSE(ProgramEnding);
  } else {
    EXPECT_FALSE(InstructorVisible);
  }
  EXPECT_TRUE(walk.WritesTo(0x3320).empty());
  SetProgramEndHandler(nullptr);
}

// ---- Keys over the pages ---------------------------------------------------

// In full screen, Ctrl+Shift+Down and Up move the command bar on every page,
// the MAP page too while the pages are drawn.
TEST(UserWalk, CtrlShiftArrowsMoveTheBarOnEveryPage) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk(Around("zqInst"));
  ASSERT_TRUE(FullScreenMode);
  for (const char* page : {"MAP", "SLEW"}) {
    SCOPED_TRACE(page);
    ASSERT_TRUE(walk.PressPageItem(page));
    const double before = CommandbarY;
    ASSERT_LE(before, 0);
    for (int i = 0; i < 3; ++i) walk.Key(SDLK_DOWN, KMOD_LCTRL | KMOD_LSHIFT);
    EXPECT_EQ(CommandbarY, before - 15);
    walk.Key(SDLK_UP, KMOD_LCTRL | KMOD_LSHIFT);  // up to -10 at most
    EXPECT_EQ(CommandbarY, before - 10);
    ASSERT_TRUE(BackToMain(walk));
  }
  SetProgramEndHandler(nullptr);
}

// ---- The map edition's EXIT list --------------------------------------------

// The bar's EXIT list reads QUIT, NO, YES: each option does what it says.
TEST(UserWalk, TheMapEditionsExitListActsOnTheChosenText) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk(Around("Veltrane"));
  ASSERT_TRUE(walk.PressBar("EXIT"));
  ASSERT_TRUE(MessageActive && MessageId == "SHUTDOWN SIM");
  walk.sim().ClearLog();
  ASSERT_TRUE(walk.ChooseOption("NO - RETURN TO PROGRAM"));
  EXPECT_FALSE(MessageActive);
  EXPECT_FALSE(ProgramEnding);
  EXPECT_TRUE(walk.WritesTo(0x3320).empty());
  ASSERT_TRUE(walk.PressBar("EXIT"));
  ASSERT_TRUE(walk.ChooseOption("YES - PROCEED WITH SIM SHUTDOWN"));
  EXPECT_FALSE(walk.WritesTo(0x3320).empty());
  EXPECT_FALSE(ProgramEnding);
  SetProgramEndHandler(nullptr);
}

}  // namespace
