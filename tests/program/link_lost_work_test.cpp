// Work that runs over several cycles, cut half-way by the loss of the link
// to the simulator it was started on: the simulator ends, and a new one,
// flying another flight near Madrid with its engines running, connects
// about 10 s later. The rest of the work is dropped with a line on the
// status line (drawn) and in the run log, and the new simulator gets no
// write beyond what the cycle writes to any simulator it connects to.
// Driven with the mouse from MAIN against the in-process stand-in.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/core/fault_slots_state.h"

#include "app/core/remote_requests_state.h"
#include "app/core/run_log.h"
#include "app/core/settings_state.h"
#include "app/core/setters_state.h"
#include "app/gfx/gfx_state.h"
#include "app/instructor/fuel/fuel_fill_state.h"
#include "app/instructor/page_registry.h"
#include "app/instructor/systems/systems_state.h"
#include "app/instructor/weather/weather_state.h"
#include "app/ui/reposition_state.h"
#include "tests/support/user_walk.h"

namespace {

using vt_test::EndHandler;
using vt_test::UserWalk;

constexpr int kWatchTicks = 60;  // 6 s on the new simulator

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
// with ">").
::testing::AssertionResult Press(UserWalk& walk, const std::string& what) {
  if (what.starts_with("#")) {
    for (char c : what.substr(1)) walk.Key(static_cast<SDL_Keycode>(c));
    walk.Key(SDLK_RETURN);
    return ::testing::AssertionSuccess();
  }
  if (what.starts_with(">")) return walk.ChooseOption(what.substr(1));
  return walk.PressPageItem(what);
}

struct CutRow {
  const char* name;
  std::vector<std::string> presses;  // from MAIN; the last one starts the work
  std::function<bool()> halfWay;     // the work has written part of itself
  std::string line;                  // the status line of the drop
  std::string logged;                // its run-log line
  std::function<void(UserWalk&)> after = nullptr;  // what the station shows afterwards
  bool confirm = false;                            // "confirm reposition" on
};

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
  UserWalk walk(vt_test::WithRunway());
  FirstSimulator(walk);
  bool none = false;
  const auto own = NewSimulatorElsewhere(walk, none);
  ASSERT_FALSE(own.empty());

  const std::vector<CutRow> rows = {
      {.name = "a weather preset, the clearing sent, the setting not yet",
       .presses = {"ENVIRON-/MENT", "/MORNING FOG/?"},
       .halfWay = [] { return WeatherStage != 0; },
       .line = "SET WEATHER: LINK LOST",
       .logged = "SET WEATHER dropped: link to fs lost",
       .after = [](UserWalk&) { EXPECT_TRUE(WeatherCommand.empty()); }},
      {.name = "a failure, its fault slots rewritten every cycle",
       .presses = {"FAIL", "DEMO BIT LINES=/", "FAIL NOW", "TR 1 FAULT/"},
       .halfWay = [] { return FaultBlock[0] != 0; },
       .line = "FAILURES RESET: LINK LOST",
       .logged = "FAILURES RESET dropped: link to fs lost",
       .after =
           [](UserWalk& w) {
             const int slot = UserWalk::SlotOf("TR 1 FAULT/");
             ASSERT_GE(slot, 0);
             EXPECT_FALSE(CellLit(slot)) << "the failure shown active";
             EXPECT_GE(UserWalk::SlotOf("CONDITIONS"), 0) << "the malfunction shown active";
             (void)w;
           }},
      {.name = "a fuel fill at 250 lb a minute, its first levels written",
       .presses = {"LOAD/FUEL", "FILL/RATE", "#250", "FILL/TOTAL", "#20000"},
       .halfWay = [] { return FillStepped; },
       .line = "FUEL FILL: LINK LOST",
       .logged = "FUEL FILL dropped: link to fs lost"},
      {.name = "a simulator shutdown, armed",
       .presses = {"CONTROL", "SHUT/DOWN", ">YES - PROCEED WITH SIM SHUTDOWN"},
       .halfWay = [] { return SimShutdownTime != 0; },
       .line = "SHUTDOWN SIM: LINK LOST",
       .logged = "SHUTDOWN SIM dropped: link to fs lost",
       .after =
           [](UserWalk&) {
             ASSERT_NE(MainWindow(), nullptr);
             EXPECT_TRUE(MainWindow()->Visible()) << "the window hidden for the shutdown";
           }},
      {.name = "an airborne preset, its question open",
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
  };
  for (const CutRow& r : rows) {
    SCOPED_TRACE(r.name);
    FirstSimulator(walk);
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
    for (const std::string& p : r.presses) ASSERT_TRUE(Press(walk, p)) << p;
    for (int i = 0; i < 50 && !ended; ++i) walk.Ticks(1);
    ASSERT_TRUE(ended) << "never half-way";
    const auto places = NewSimulatorElsewhere(walk, ended);
    walk.afterTick = nullptr;
    for (const auto& [offset, size] : places)
      EXPECT_TRUE(own.contains({offset, size}))
          << "written at 0x" << std::hex << offset << std::dec << " (" << size
          << " bytes), which the cycle does not write";
    EXPECT_TRUE(line.drawn) << r.line;
    EXPECT_TRUE(Logged(walk, r.logged));
    if (r.after) r.after(walk);
    ConfirmReposition = false;
  }
}

}  // namespace
