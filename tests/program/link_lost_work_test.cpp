// Work that runs over several cycles, cut half-way by the loss of the link
// to the simulator it was started on: the simulator ends, and a new one,
// started afresh (it holds nothing of the one before) and flying another
// flight near Madrid with its engines running, connects about 10 s later.
// The rest of the work is dropped with a line on the status line (drawn)
// and in the run log, one line naming everything one loss stopped, and the
// new simulator gets no write beyond what the cycle writes to any
// simulator it connects to. Every kind of writer the cycle runs without a
// press (LinkWorkKinds) has its row here. Driven with the mouse from MAIN
// against the in-process stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/core/conflict_state.h"
#include "app/core/fault_slots_state.h"
#include "app/core/housekeeping_state.h"
#include "app/core/link_work.h"
#include "app/core/page_change.h"
#include "app/core/remote_requests_state.h"
#include "app/core/run_log.h"
#include "app/core/setters_state.h"
#include "app/core/settings_state.h"
#include "app/core/sim_control_state.h"
#include "app/core/status_line.h"
#include "app/gfx/fixed_pages_state.h"
#include "app/gfx/gfx_state.h"
#include "app/instructor/fuel/fuel_fill_state.h"
#include "app/instructor/load_fuel_state.h"
#include "app/instructor/page_registry.h"
#include "app/instructor/systems/systems_state.h"
#include "app/instructor/weather/weather_state.h"
#include "app/navdata/navdata_state.h"
#include "app/navdata/scan_state.h"
#include "app/ui/reposition_state.h"
#include "app/ui/steering_state.h"
#include "tests/support/user_walk.h"

namespace {

using vt_test::EndHandler;
using vt_test::UserWalk;

constexpr int kWatchTicks = 100;  // 10 s on the new simulator

// The first simulator of a row: in the air east of the runway, engine 1
// off (a start of it never lights), nothing paused.
void FirstSimulator(UserWalk& walk) {
  auto a = walk.sim().server().AircraftState();
  a.latDeg = 47.0;
  a.lonDeg = 8.1;
  a.onGround = false;
  a.altFt = 5000;
  a.iasKt = 200;
  a.paused = false;
  a.slew = 0;
  walk.sim().server().SetAircraftState(a);
  walk.sim().server().RunEngine(1, false);
  walk.Ticks(5);
}

// The places (offset, size) written since the log was cleared.
std::set<std::pair<uint32_t, uint32_t>> Places(UserWalk& walk) {
  std::set<std::pair<uint32_t, uint32_t>> out;
  for (const auto& x : walk.sim().Log())
    for (const auto& r : x.records)
      if (r.id == 2) out.insert({r.offset, r.size});
  return out;
}

// Ends the simulator (when the cut has not already), starts a new one
// flying elsewhere, waits for the station to connect to it and watches it
// for a while: the places written to it from its first exchange on.
std::set<std::pair<uint32_t, uint32_t>> NewSimulatorElsewhere(UserWalk& walk, bool& ended) {
  if (!ended) walk.sim().Stop();
  ended = true;
  for (int i = 0; i < 100 && FsConnected; ++i) walk.Ticks(1);
  EXPECT_FALSE(FsConnected);
  auto a = walk.sim().server().AircraftState();
  a.latDeg = 40.4;
  a.lonDeg = -3.6;
  a.onGround = false;
  a.altFt = 9000;
  a.iasKt = 250;
  a.paused = false;
  a.slew = 0;
  walk.sim().server().SetAircraftState(a);
  walk.sim().server().ForgetSpace();  // a simulator started afresh
  walk.sim().server().SetAircraftState(a);
  for (int n = 1; n <= 4; ++n) walk.sim().server().RunEngine(n, true);
  walk.sim().ClearLog();
  EXPECT_TRUE(walk.sim().Start());
  for (int i = 0; i < 300 && !FsConnected; ++i) walk.Ticks(1);
  EXPECT_TRUE(FsConnected);
  walk.Ticks(kWatchTicks);
  return Places(walk);
}

// Watches the status line as drawn: whether the text was drawn on any
// frame while it is on.
struct DrawnWatch {
  std::string text;
  bool drawn = false;
  explicit DrawnWatch(std::string t) : text(std::move(t)) {
    TextTraceLog.clear();
    TextTraceOn = true;
  }
  ~DrawnWatch() {
    TextTraceOn = false;
    TextTraceLog.clear();
  }
  void Look() {
    for (const TextTraceEntry& t : TextTraceLog) drawn = drawn || t.text == text;
    TextTraceLog.clear();
  }
};

::testing::AssertionResult Logged(UserWalk& walk, const std::string& line) {
  const std::string log = walk.folder().read(RunLogFileName());
  if (log.find(line) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no \"" << line << "\" in the run log";
}

// Presses from MAIN (a page item, or digits typed into the open entry when
// the text starts with "#", or an option of the open list when it starts
// with ">", or an item pressed only when shown when it starts with "?": a
// page that opens where it was left).
::testing::AssertionResult Press(UserWalk& walk, const std::string& what) {
  if (what.starts_with("?")) {
    if (UserWalk::SlotOf(what.substr(1)) < 0) return ::testing::AssertionSuccess();
    return walk.PressPageItem(what.substr(1));
  }
  if (what.starts_with("#")) {
    for (char c : what.substr(1)) walk.Key(static_cast<SDL_Keycode>(c));
    walk.Key(SDLK_RETURN);
    return ::testing::AssertionSuccess();
  }
  if (what.starts_with(">")) return walk.ChooseOption(what.substr(1));
  return walk.PressPageItem(what);
}

struct CutRow {
  const char* kind;  // the LinkWorkKind the row stops
  const char* name;
  std::vector<std::string> presses;  // from MAIN; the last one starts the work
  std::function<bool()> halfWay;     // the work has written part of itself
  std::string line;                  // the status line of the drop
  std::string logged;                // its run-log line
  std::function<void(UserWalk&)> after = nullptr;  // what the station shows afterwards
  bool confirm = false;                            // "confirm reposition" on
  std::function<void(UserWalk&)> start = nullptr;  // more than presses start it
  bool ground = false;                             // the first simulator on the ground
  // Places the row's give-up writes to the simulator connected next, by
  // design: a move given up hands whichever simulator is connected (it may
  // be the one the move froze) its controls and leaves it paused.
  std::set<uint32_t> givenUp = {};
};

// The walk's runway and a VOR some 30 NM north-east of the first
// simulator's aircraft, for the A/P to steer towards.
UserWalk::Options WithRunwayAndAVor() {
  UserWalk::Options o = vt_test::WithRunway();
  NavaidRecord v;
  v.Kind.Set("VOR");
  v.Ident.Set("ZZV");
  v.Name.Set("ZZ VOR");
  v.Lat = 47.4;
  v.Lon = 8.5;
  v.Freq = 11310;
  o.navaids.push_back(v);
  return o;
}

// The navaid the A/P steers towards: the first farther than 5 NM from the
// first simulator's aircraft, whatever the table holds.
void PickANavaid() {
  for (size_t i = 1; i < Navaids.size(); ++i) {
    if (std::abs(Navaids[i].Lat - 47.0) + std::abs(Navaids[i].Lon - 8.1) > 0.2) {
      PickedNavaid = static_cast<double>(i);
      SteerWaiting = false;
      return;
    }
  }
}

// One row for every kind of writer that goes on after its press, each
// started alone on a first simulator and cut half-way.
std::vector<CutRow> CutRows() {
  return {
      {.kind = "WEATHER",
       .name = "a weather preset, the clearing sent, the setting not yet",
       .presses = {"ENVIRON-/MENT", "/MORNING FOG/?"},
       .halfWay = [] { return WeatherStage != 0; },
       .line = "SET WEATHER: LINK LOST",
       .logged = "SET WEATHER dropped: link to fs lost",
       .after = [](UserWalk&) { EXPECT_TRUE(WeatherCommand.empty()); }},
      {.kind = "FAILURES",
       .name = "a failure, its fault slots rewritten every cycle: kept, then reset as the new "
               "simulator holds none of it",
       .presses = {"FAIL", "DEMO BIT LINES=/", "FAIL NOW", "TR 1 FAULT/"},
       .halfWay = [] { return FaultBlock[0] != 0; },
       .line = "FAILURES RESET: NOT IN SIMULATOR",
       .logged = "failures reset: the simulator connected does not hold them",
       .after =
           [](UserWalk&) {
             const int slot = UserWalk::SlotOf("TR 1 FAULT/");
             ASSERT_GE(slot, 0);
             EXPECT_FALSE(CellLit(slot)) << "the failure shown active";
             EXPECT_GE(UserWalk::SlotOf("CONDITIONS"), 0) << "the malfunction shown active";
           }},
      {.kind = "FAILURES",
       .name = "a failure armed for 220 kt, not yet met at 200 kt (the new simulator flies 250)",
       .presses = {"FAIL", "?DEMO BIT LINES=/", "TR 1 FAULT/"},
       .halfWay = [] { return FailSpeed == 220 && !ItemStates.empty(); },
       .line = "ARMED FAILURES: LINK LOST",
       .logged = "ARMED FAILURES dropped: link to fs lost",
       .after =
           [](UserWalk&) {
             EXPECT_TRUE(ItemStates.empty());
             EXPECT_EQ(FailSpeed, 0);
             EXPECT_FALSE(SystemsWanted) << "the malfunction started on the new simulator";
           },
       .start =
           [](UserWalk& w) {
             ASSERT_TRUE(w.PressPageSlot(40));  // INITIATE FAILURE KTS IAS
             for (char c : std::string("220")) w.Key(static_cast<SDL_Keycode>(c));
             w.Key(SDLK_RETURN);
           }},
      {.kind = "FUEL FILL",
       .name = "a fuel fill at 250 lb a minute, its first levels written",
       .presses = {"LOAD/FUEL", "FILL/RATE", "#250", "FILL/TOTAL", "#20000"},
       .halfWay = [] { return FillStepped; },
       .line = "FUEL FILL: LINK LOST",
       .logged = "FUEL FILL dropped: link to fs lost"},
      {.kind = "FUEL FREEZE",
       .name = "the tank levels frozen, written every 2 s",
       .presses = {"LOAD/FUEL", "FUEL/FREEZE"},
       .halfWay = [] { return LoadPageMode; },
       .line = "FUEL FREEZE: LINK LOST",
       .logged = "FUEL FREEZE dropped: link to fs lost",
       .after = [](UserWalk&) { EXPECT_FALSE(LoadPageMode); }},
      {.kind = "SHUTDOWN SIM",
       .name = "a simulator shutdown, armed",
       .presses = {"CONTROL", "SHUT/DOWN", ">YES - PROCEED WITH SIM SHUTDOWN"},
       .halfWay = [] { return SimShutdownTime != 0; },
       .line = "SHUTDOWN SIM: LINK LOST",
       .logged = "SHUTDOWN SIM dropped: link to fs lost",
       .after =
           [](UserWalk&) {
             ASSERT_NE(MainWindow(), nullptr);
             EXPECT_TRUE(MainWindow()->Visible()) << "the window hidden for the shutdown";
           }},
      {.kind = "AIR MOVE",
       .name = "an airborne preset, its question open",
       .presses = {"POSITION", "10 NM"},
       .halfWay = [] { return MessageActive && MessageId == "CONFIRM REPOSITION"; },
       .line = "10 NM: LINK LOST",
       .logged = "10 NM dropped: link to fs lost",
       .after =
           [](UserWalk&) {
             EXPECT_FALSE(MessageActive && MessageId == "CONFIRM REPOSITION");
             EXPECT_FALSE(PickPending);
           },
       .confirm = true},
      {.kind = "REPOSITION",
       .name = "a move to the runway under way, the aircraft frozen",
       .presses = {"POSITION", "RUNWAY/ELEVATION"},
       .halfWay = [] { return RepositionStep >= 2; },
       .line = "POSITION NOT SET: LINK LOST",
       .logged = "link to fs lost during the move",
       .after = [](UserWalk&) { EXPECT_EQ(RepositionStep, 0); },
       .givenUp = {0x310A, 0x310B, 0x0262, 0x0264, 0x05DC, 0x3541}},
      {.kind = "A/P STEERING",
       .name = "the A/P steering towards a navaid, its heading sent every second",
       .presses = {},
       .halfWay = [] { return SteerArmed && !SteerWaiting; },
       .line = "A/P: LINK LOST",
       .logged = "A/P dropped: link to fs lost",
       .after = [](UserWalk&) { EXPECT_FALSE(SteerArmed); },
       .start =
           [](UserWalk& w) {
             ASSERT_TRUE(w.PressBar("A/P"));
             PickANavaid();
           }},
      {.kind = "CONFLICT TRAFFIC",
       .name = "conflict traffic commenced, its record sent every 3 s",
       // The target's speed and start distance typed first (the page is
       // entered again in between: its cells show a typed value from its
       // next build on), then its kind.
       .presses = {"CONFLICT", "-", "#250", "MAIN", "CONFLICT", "-", "#10", "ABOVE", "COMMENCE"},
       .halfWay = [] { return Conflict[0].Stamp > 10; },
       .line = "CONFLICT TRAFFIC: LINK LOST",
       .logged = "CONFLICT TRAFFIC dropped: link to fs lost",
       .after = [](UserWalk&) { EXPECT_FALSE(Conflict[0].Stamp > 10); }},
      {.kind = "ALTITUDE LOCK",
       .name = "the altitude locked (as the key l does), written every cycle",
       .presses = {},
       .halfWay = [] { return AltitudeLock; },
       .line = "ALTITUDE LOCK: LINK LOST",
       .logged = "ALTITUDE LOCK dropped: link to fs lost",
       .after = [](UserWalk&) { EXPECT_FALSE(AltitudeLock); },
       .start = [](UserWalk&) { AltitudeLock = true; }},
      {.kind = "RADIO SCAN",
       .name = "the radio scan, NAV1 and NAV2 retuned every few seconds",
       .presses = {"START SCAN"},
       .halfWay = [] { return ScanActive; },
       .line = "SCAN: LINK LOST",
       .logged = "SCAN dropped: link to fs lost",
       .after = [](UserWalk&) { EXPECT_FALSE(ScanActive); },
       .start =
           [](UserWalk& w) {
             GoToPage("SCAN");
             w.Ticks(1);
           }},
      {.kind = "PUSHBACK",
       .name = "a pushback on the ground, its command written every cycle",
       .presses = {"PUSHBACK"},
       .halfWay = [] { return TurnCount != 0; },
       .line = "PUSHBACK: LINK LOST",
       .logged = "PUSHBACK dropped: link to fs lost",
       .after = [](UserWalk&) { EXPECT_EQ(TurnCount, 0); },
       .start =
           [](UserWalk& w) {
             GoToPage("SLEW");
             w.Ticks(1);
           },
       .ground = true},
      {.kind = "PROCEDURES",
       .name = "an engine start, the starter engaged, the engine not lit",
       .presses = {"CONTROL", "ENG1/START"},
       .halfWay = [] { return ProtocolStates.size() > 1 && ProtocolStates[1] == 2; },
       .line = "ENG1 START: LINK LOST",
       .logged = "ENG1 START dropped: link to fs lost"},
  };
}

// The writers that write the station's own state to whatever simulator is
// connected, by design, and why: what they write is among the cycle's own.
const std::map<std::string, std::string>& StationsOwn() {
  static const std::map<std::string, std::string> own = {
      {"HOLD", "the FREEZE cells the station keeps"},
      {"PAUSE WHILE SLEWING", "the station's rule for a slewing simulator"},
      {"WHEEL CHOCKS", "the brakes held by that simulator's own chocks"},
      {"EXIT WORDS", "the goodbye to the sibling programs at the exit"},
      {"SIBLING WORDS", "the request and build words of the sibling programs"},
  };
  return own;
}

// Every kind of writer the program files has its row: a new writer
// without one fails here.
TEST(LinkLostWork, EveryWriterTheCycleRunsHasARow) {
  std::set<std::string> rows;
  for (const CutRow& r : CutRows()) rows.insert(r.kind);
  ASSERT_FALSE(LinkWorkKinds().empty());
  for (const LinkWorkKind* k : LinkWorkKinds()) {
    if (k->dropIfLost == nullptr) {
      EXPECT_TRUE(StationsOwn().contains(k->name))
          << k->name << " writes to any simulator and is not listed as the station's own";
    } else {
      EXPECT_TRUE(rows.contains(k->name)) << k->name << " has no row";
    }
  }
}

// A procedure whose first step went out (engine 1's starter engaged, its
// fuel cut off) when the simulator ends: the new simulator, whose engine 1
// runs, would have its fuel opened at once by the start's second step.
TEST(LinkLostWork, AProcedureCutHalfWayIsDroppedWithALine) {
  EndHandler end;
  UserWalk walk;
  FirstSimulator(walk);
  ASSERT_TRUE(walk.PressPageItem("CONTROL"));
  DrawnWatch line("ENG1 START: LINK LOST");
  bool ended = false;
  walk.afterTick = [&] {
    line.Look();
    if (!ended && walk.sim().ReadValue<uint16_t>(0x0892) == 1) {
      walk.sim().Stop();  // the starter is engaged, the engine not lit
      ended = true;
    }
  };
  ASSERT_TRUE(walk.PressPageItem("ENG1/START"));
  for (int i = 0; i < 20 && !ended; ++i) walk.Ticks(1);
  ASSERT_TRUE(ended) << "the starter was never engaged";
  const auto places = NewSimulatorElsewhere(walk, ended);
  walk.afterTick = nullptr;
  EXPECT_TRUE(line.drawn);
  EXPECT_TRUE(Logged(walk, "ENG1 START dropped: link to fs lost"));
  for (uint32_t offset : {0x0890u, 0x0892u})
    EXPECT_FALSE(places.contains({offset, 2u})) << std::hex << offset << " written";
}

// Each row starts its work on a first simulator, which ends once the work
// is half-way; what the new simulator gets is compared with what the cycle
// writes to a new simulator when no work was under way.
TEST(LinkLostWork, WorkCutByALinkLossNeverReachesTheNextSimulator) {
  EndHandler end;
  UserWalk walk(WithRunwayAndAVor());
  FirstSimulator(walk);
  bool none = false;
  const auto own = NewSimulatorElsewhere(walk, none);
  ASSERT_FALSE(own.empty());

  for (const CutRow& r : CutRows()) {
    SCOPED_TRACE(r.name);
    FirstSimulator(walk);
    if (r.ground) {
      auto a = walk.sim().server().AircraftState();
      a.onGround = true;
      a.altFt = 0;
      a.iasKt = 0;
      walk.sim().server().SetAircraftState(a);
      walk.Ticks(5);
    }
    ConfirmReposition = r.confirm;  // the user's saved setting
    while (!IsMainPage(CurrentPage)) ASSERT_TRUE(walk.PressPageItem("MAIN"));
    DrawnWatch line(r.line);
    bool ended = false;
    walk.afterTick = [&] {
      line.Look();
      if (!ended && r.halfWay()) {
        walk.sim().Stop();
        ended = true;
      }
    };
    if (r.start && r.presses.empty()) r.start(walk);
    for (size_t i = 0; i < r.presses.size(); ++i) {
      // A start that needs more than presses comes before the last one.
      if (r.start && i + 1 == r.presses.size()) r.start(walk);
      ASSERT_TRUE(Press(walk, r.presses[i])) << r.presses[i];
    }
    for (int i = 0; i < 50 && !ended; ++i) walk.Ticks(1);
    ASSERT_TRUE(ended) << "never half-way";
    const auto places = NewSimulatorElsewhere(walk, ended);
    walk.afterTick = nullptr;
    for (const auto& [offset, size] : places)
      EXPECT_TRUE(own.contains({offset, size}) || r.givenUp.contains(offset))
          << "written at 0x" << std::hex << offset << std::dec << " (" << size
          << " bytes), which the cycle does not write";
    EXPECT_TRUE(line.drawn) << r.line;
    EXPECT_TRUE(Logged(walk, r.logged));
    if (r.after) r.after(walk);
    ConfirmReposition = false;
  }
  for (const UnownedWrite& w : UnownedLinkWrites())
    ADD_FAILURE() << "written with no press and no work behind it: 0x" << std::hex << w.offset
                  << " (" << w.call << ")";
}

// Everything at once: one loss stops it all, and one line names every
// piece stopped, the failures kept waiting for the simulator after them.
TEST(LinkLostWork, AllWorkCutByOneLossIsNamedInOneLine) {
  EndHandler end;
  UserWalk walk(WithRunwayAndAVor());
  FirstSimulator(walk);
  bool none = false;
  const auto own = NewSimulatorElsewhere(walk, none);
  FirstSimulator(walk);
  const auto pressAll = [&](std::vector<std::string> presses) {
    while (!IsMainPage(CurrentPage)) ASSERT_TRUE(walk.PressPageItem("MAIN"));
    for (const std::string& p : presses) ASSERT_TRUE(Press(walk, p)) << p;
  };
  pressAll({"FAIL", "?DEMO BIT LINES=/", "FAIL NOW", "TR 1 FAULT/"});
  pressAll({"LOAD/FUEL", "FILL/RATE", "#250", "FILL/TOTAL", "#20000"});
  pressAll({"CONFLICT", "-", "#250", "MAIN", "CONFLICT", "-", "#10", "ABOVE", "COMMENCE"});
  ASSERT_TRUE(walk.PressBar("A/P"));
  PickANavaid();
  AltitudeLock = true;  // as the key l does
  pressAll({"CONTROL", "ENG1/START"});
  walk.Ticks(3);
  EXPECT_TRUE(SystemsWanted) << "the failure";
  EXPECT_NE(FillTarget, 0) << "the fuel fill";
  EXPECT_GT(Conflict[0].Stamp, 10) << "the conflict traffic";
  EXPECT_TRUE(SteerArmed && !SteerWaiting) << "the A/P steering";
  EXPECT_TRUE(AltitudeLock) << "the altitude lock";
  ASSERT_GT(ProtocolStates.size(), 1u);
  EXPECT_EQ(ProtocolStates[1], 2) << "the engine start";

  std::set<std::string> shown;
  std::set<int32_t> seconds;  // how long each line naming dropped work is shown
  walk.afterTick = [&] {
    if (StatusText.find("LINK LOST") != std::string::npos ||
        StatusText.find("SIMULATOR") != std::string::npos)
      shown.insert(StatusText);
    if (StatusText.find(": LINK LOST") != std::string::npos) seconds.insert(StatusSeconds);
  };
  bool ended = false;
  const auto places = NewSimulatorElsewhere(walk, ended);
  walk.afterTick = nullptr;
  for (const auto& [offset, size] : places)
    EXPECT_TRUE(own.contains({offset, size}))
        << "written at 0x" << std::hex << offset << std::dec << " (" << size << " bytes)";
  // Every piece named, in one line: the order is the order the cycle
  // found them in, so each name is looked for in the line that has them all.
  std::string all;
  for (const std::string& l : shown)
    if (l.find("FAILURES: WAITING FOR SIMULATOR") != std::string::npos) all = l;
  for (const char* name : {"ENG1 START", "FUEL FILL", "A/P", "CONFLICT TRAFFIC", "ALTITUDE LOCK",
                           "; FAILURES: WAITING FOR SIMULATOR"})
    EXPECT_NE(all.find(name), std::string::npos) << name << " not in \"" << all << "\"";
  EXPECT_TRUE(shown.contains("FAILURES RESET: NOT IN SIMULATOR"));
  // Work the user set going was lost: said as long as a failed save.
  EXPECT_EQ(seconds, std::set<int32_t>{kNotSavedSeconds});
}

}  // namespace
