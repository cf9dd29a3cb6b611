// The effect table: for every button of every instructor page, what a user
// expects from a press (see effect_table.h). Rows are grouped by page in
// the order the page draws its buttons; the walk presses them in that
// order, so a row may rely on the rows before it on the same page.
//
// Offsets and values: 0x3541 flight freeze (0xFF on); 0x0262/0x0264 pause
// words; 0x05DC slew word; 0x310B control byte (0x3F while slewing); 0x0BE8
// gear lever (16363 down); 0x0510 display word; 0x0892/0x092A engine 1/2
// starter; 0x0B74 centre tank level; 0x31F4 pushback (0, 1, 2 directions,
// 3 off); 0x1F80 conflict target's slot; 0xC800 weather command word; 0x3110
// traffic command word.
#include "tests/support/effect_table.h"

#include <SDL.h>

#include "app/core/flight_logger_state.h"
#include "app/core/reference_airport_state.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/map_frame_state.h"
#include "app/gfx/dialog_state.h"
#include "app/gfx/dxf_state.h"
#include "app/gfx/fixed_pages_state.h"
#include "app/gfx/plot_trace_state.h"
#include "app/gfx/view3d_state.h"
#include "app/instructor/menu_ops/menu_ops_state.h"
#include "app/map/route_state.h"
#include "app/instructor/selection/selection_state.h"
#include "app/gfx/menu_state.h"
#include "app/gfx/overlay_state.h"
#include "app/program/main_window.h"
#include "app/ui/steering_state.h"
#include "platform/window.h"
#include "tests/support/user_walk.h"

namespace vt_test {

namespace {

// ---- small helpers of the rows ---------------------------------------------

void PressFirst(UserWalk& walk, const char* item) {
  EXPECT_TRUE(walk.PressPageItem(item));
}

// The FAIL page's chapters lead back to the index with OVERVIEW (directly,
// or through the FAILURES OVERVIEW list and its MAIN).
void FailOverview(UserWalk& walk) {
  if (UserWalk::SlotOf("OVERVIEW") < 0) return;
  PressFirst(walk, "OVERVIEW");
  if (MessageActive) {
    EXPECT_TRUE(walk.ChooseOption("MAIN"));
  }
}
// The CONTROL page's sub-pages lead back to the overview through the
// CONTROL OVERVIEW list.
void ControlOverview(UserWalk& walk) {
  PressFirst(walk, "OVERVIEW");
  EXPECT_TRUE(walk.ChooseOption("OVERVIEW"));
}

Effect Pick(const char* list) { return Lists(list); }

// A count taken by a row's preparation for its check (plot points, log
// samples).
int32_t gCountBefore = 0;

// One row a label; the effect the same for each.
std::vector<EffectRow> Same(const std::string& page, std::initializer_list<const char*> buttons,
                            const Effect& effect) {
  std::vector<EffectRow> out;
  for (const char* b : buttons) out.push_back({page, b, {effect}});
  return out;
}

void Append(std::vector<EffectRow>& to, std::vector<EffectRow> rows) {
  for (EffectRow& r : rows) to.push_back(std::move(r));
}

// ---- the pages -----------------------------------------------------------------

std::vector<EffectRow> MainRows() {
  std::vector<EffectRow> rows = {
      // The simulator's holds, as the main cycle applies them.
      {"MAIN", "FLT/FREEZE", {Writes(0x3541, 1, 0xFF)}},
      {"MAIN", "FREEZE", {Writes(0x0262, 2, 1), Writes(0x0264, 2, 1)}},
      {"MAIN", "SLEW/MODE", {Writes(0x05DC, 2, 1), Writes(0x310B, 1, 0x3F)}},
      {"MAIN", "SIMULATION/RATE", {Lists("SIMULATION RATE")}},
      // Full-screen mode (the first-run setting): the question of a
      // simulator shutdown.
      {"MAIN", "EXIT", {Lists("SHUTDOWN SIM")}},
  };
  const std::pair<const char*, const char*> index[] = {
      {"LOAD/FUEL", "LOAD/FUEL"},       {"MAP", "MAP"},
      {"VIEW", "VIEW"},                 {"FAIL", "FAIL"},
      {"CONTROL", "CONTROL"},           {"DISPLAYS", "DISPLAYS"},
      {"FLIGHT/CONTROLS", "FLIGHT CONTROLS"}, {"CONFLICT", "CONFLICT"},
      {"SLEW", "SLEW"},                 {"VPATH", "VPATH"},
      {"ATTITUDE", "ATTITUDE"},         {"INSTRU-/MENTS", "INSTRUMENTS"},
      {"POSITION", "POSITION"},         {"HUD", "HUD"},
      {"MALF TEST", "MALF TEST"},       {"TEST", "TEST"},
      {"SESSIONS", "SESSIONS"},         {"ENVIRON-/MENT", "ENVIRONMENT"},
      {"APPROACH", "APPROACH"},         {"FLIGHT/MODEL", "FLIGHT MODEL"},
      {"LOGGER", "LOGGER"},             {"OBJECTS", "OBJECTS"},
  };
  for (const auto& [button, page] : index) rows.push_back({"MAIN", button, {Shows(page)}});
  return rows;
}

std::vector<EffectRow> LoadFuelRows() {
  return {
      {"LOAD/FUEL", "NONE", {Lists("TANK SELECTOR")}},
      {"LOAD/FUEL", "FILL/TOTAL", {Asks("TOTAL")}},
      {"LOAD/FUEL", "FILL/RATE", {Asks("FILLRATE")}},
      {"LOAD/FUEL", "LOAD PAGE", {Offers("CURRENT PASSENGER AND CARGO LOAD (LBS)")}, nullptr,
       [](UserWalk& w) { PressFirst(w, "FUEL PAGE"); }},
      {"LOAD/FUEL", "WEIGHT LB", {Offers("WEIGHT KG")}},
      // The tanks are held at their levels: written back.
      {"LOAD/FUEL", "FUEL/FREEZE", {Writes(0x0B74, 4)}},
  };
}

std::vector<EffectRow> MapRows() {
  std::vector<EffectRow> rows = {
      {"MAP", "AIRPORTS", {Changes([] { return double(Settings.ShowAirp); })}},
      {"MAP", "INFO", {Changes([] { return double(Settings.ShowInfo); })}},
      {"MAP", "NAME", {Changes([] { return double(Settings.ShowName); })}},
      {"MAP", "ID", {Changes([] { return double(Settings.ShowID); })}},
      {"MAP", "FREQ", {Changes([] { return double(Settings.ShowFreq); })}},
      {"MAP", "MEASURE", {Changes([] { return double(MeasureActive); })}},
      {"MAP", "REF AIRP", {Changes([] { return double(RefAirportShown); })}},
      {"MAP", "TAXIWAYS", {Changes([] { return double(TaxiwaysShown); })}},
      {"MAP", "ATC RINGS", {Changes([] { return double(Settings.AirportCircle); })}},
      // Pan mode: what a left press on the map then does is walked in
      // map_pointer_walk_test.cpp; back to select mode for the rows after.
      {"MAP", "PAN MODE", {Offers("SELECT MODE")}, nullptr, [](UserWalk& w) { PressFirst(w, "SELECT MODE"); }},
      {"MAP", "RUNWAYS", {Changes([] { return double(Settings.ShowRwy); })}},
      {"MAP", "REF APT/SELECT", {Lists("REFERENCE AIRPORT")}},
      {"MAP", "REF RWY/SELECT", {Lists("REFERENCE RUNWAY")}},
      // The walk's airport has no gates: the list's title says so.
      {"MAP", "GATE/SELECT", {Lists("NO GATES")}},
      {"MAP", "LOAD/FS PLAN", {Lists("LOADLESS")}},
      {"MAP", "VOR", {Changes([] { return double(Settings.ShowVOR); })}},
      {"MAP", "ILS", {Changes([] { return double(Settings.ShowILS); })}},
      {"MAP", "NDB", {Changes([] { return double(Settings.ShowNDB); })}},
      {"MAP", "FIXES", {Changes([] { return double(Settings.ShowFIX); })}},
      {"MAP", "AIRWAYS",
       {NoEffectByDesign("no action is defined for it and the map has no airway layer")}},
      {"MAP", "TRAFFIC", {Changes([] { return double(DisableTCAS); })}},
      {"MAP", "FIND", {Asks("FIND")}},
      {"MAP", "ZOOM IN", {Changes([] { return Settings.Zoom; })}},
      {"MAP", "ZOOM OUT", {Changes([] { return Settings.Zoom; })}},
      {"MAP", "FONT +", {Changes([] { return double(Settings.FontSize); })}},
      {"MAP", "FONT -", {Changes([] { return double(Settings.FontSize); })}},
      {"MAP", "ROSE", {Changes([] { return double(Settings.ShowRose); })}},
      {"MAP", "FLIGHTPLAN", {Changes([] { return double(Settings.PlanMode); })}},
      {"MAP", "PLOT", {Changes([] { return double(Settings.ShowTrace); })}},
      {"MAP", "NORTH UP", {Changes([] { return double(Settings.AircraftHeading); })}},
      // The map panned away first (an arrow key), then brought back.
      {"MAP", "CTR AIRCR", {Changes([] { return double(MapPanned); })},
       [](UserWalk& w) { w.Key(SDLK_LEFT); }},
  };
  return rows;
}

std::vector<EffectRow> ViewRows() {
  return {
      // The looks turn the 3-D view from the aircraft (degrees from ahead).
      {"VIEW", "FRONT", {Holds("the view looks ahead", [] { return ViewHeading == 0; })},
       [](UserWalk& w) { w.Key(SDLK_LEFT); }},
      {"VIEW", "RESET",
       {Holds("the view is back at the aircraft, looking ahead",
              [] { return ViewHeading == 0 && ViewTargetLat == 0 && ViewAltOffset == 0; })},
       [](UserWalk& w) { w.Key(SDLK_UP, KMOD_LSHIFT); }},
      {"VIEW", "PLOT", {Changes([] { return double(ViewShowPlot); })}},
      {"VIEW", "LEFT", {Holds("the view looks left", [] { return ViewHeading == -90; })}},
      {"VIEW", "WHERE", {Changes([] { return ViewHeading; })}},
      {"VIEW", "PLOT RESET",
       {Holds("the flight path plot starts afresh", [] { return PlotIndex < gCountBefore; })},
       // The aircraft flies a little first, so that the plot has points.
       [](UserWalk& w) {
         for (int k = 0; k < 6; ++k) {
           auto a = w.sim().server().AircraftState();
           a.latDeg += 0.02;
           w.sim().server().SetAircraftState(a);
           w.Ticks(20);
         }
         gCountBefore = PlotIndex;
       }},
      {"VIEW", "RIGHT", {Holds("the view looks right", [] { return ViewHeading == 90; })}},
      {"VIEW", "BACK", {Holds("the view looks back", [] { return ViewHeading == -180; })}},
  };
}

// The chapters of the type's table and the demonstration pages beside
// them: each shows its failures with the trigger conditions.
std::vector<EffectRow> FailRows() {
  std::vector<EffectRow> rows;
  for (const char* chapter : {"21 AIR COND PRESS=/", "31 INDICATING RECORDING=/", "24 ELECTRICAL POWER=/",
                              "49 AIRBORNE AUXILIARY POWER=/", "27 FLIGHT CONTROLS=/", "70 ENGINES=/",
                              "28 FUEL=/", "29 HYDRAULIC POWER=/", "DEMO BIT LINES=/", "DEMO BYTE LINES=/"})
    rows.push_back({"FAIL", chapter, {Offers("ALL CONDITIONS")}, nullptr, FailOverview});
  return rows;
}

std::vector<EffectRow> ControlRows() {
  return {
      {"CONTROL", "SHUT/DOWN", {Lists("SHUTDOWN SIM")}},
      // Cold and dark: every engine's starter and mixture off.
      {"CONTROL", "COLD/DARK", {Writes(0x0892, 2, 0), Writes(0x092A, 2, 0)}},
      // The chocks in (0x5660 bit 0) hold both wheel brakes; out again after.
      {"CONTROL", "WHEEL/CHOCKS", {Writes(0x5660, 1, 1), Writes(0x0BC6, 2, 16000)}, nullptr,
       [](UserWalk& w) { PressFirst(w, "WHEEL/CHOCKS"); }},
      {"CONTROL", "DISPLAY/ACTIVE", {Shows("DISPLAYS")}},
      // The ground power (0x5622 bit 0) switched on.
      {"CONTROL", "EXT/PWR", {Writes(0x5622, 1, 1)}},
      // A replay of the last 60 s, ended with its button (REPLAY/n meanwhile).
      {"CONTROL", "INSTANT/REPLAY", {Writes(0x062C, 4, 60)}, nullptr,
       [](UserWalk& w) {
         for (int s = 0; s < kPageSlots; ++s)
           if (UserWalk::Label(PageSlot[s]).starts_with("REPLAY/")) {
             PressFirst(w, UserWalk::Label(PageSlot[s]).c_str());
             return;
           }
       }},
      {"CONTROL", "SIM/RATE", {Lists("SIM RATE")}},
      {"CONTROL", "ENG1/START", {Writes(0x0892, 2, 1)}},
      // The engine's fuel cut off and its starter off.
      {"CONTROL", "ENG1/STOP", {Writes(0x0890, 2, 0), Writes(0x0892, 2, 0)}},
      {"CONTROL", "ENG2/START", {Writes(0x092A, 2, 1)}},
      {"CONTROL", "ENG2/STOP", {Writes(0x0928, 2, 0), Writes(0x092A, 2, 0)}},
      {"CONTROL", "OVERVIEW", {Pick("CONTROL OVERVIEW")}},
      // From the first sub-page back to the overview.
      {"CONTROL", "PREV PAGE", {Offers("ENG1/START")}, [](UserWalk& w) { PressFirst(w, "NEXT PAGE"); }},
      {"CONTROL", "NEXT PAGE", {Offers("FWD 1/PUMP")}, nullptr, ControlOverview},
  };
}

std::vector<EffectRow> DisplaysRows() {
  // Each toggles its bit of the display word, from the word as it is.
  return {
      {"DISPLAYS", "CAPT/PFD", {Writes(0x0510, 2, 2)}},
      {"DISPLAYS", "CAPT/ND", {Writes(0x0510, 2, 2 | 4)}},
      {"DISPLAYS", "CAPT/FMC", {Writes(0x0510, 2, 2 | 4 | 512)}},
      {"DISPLAYS", "ENG/UPPER", {Writes(0x0510, 2, 2 | 4 | 512 | 8)}},
      {"DISPLAYS", "ENG/LOWER", {Writes(0x0510, 2, 2 | 4 | 512 | 8 | 16)}},
      {"DISPLAYS", "F.O./ND", {Writes(0x0510, 2, 2 | 4 | 512 | 8 | 16 | 64)}},
      {"DISPLAYS", "F.O./FMC", {Writes(0x0510, 2, 2 | 4 | 512 | 8 | 16 | 64 | 1024)}},
      {"DISPLAYS", "F.O./PFD", {Writes(0x0510, 2, 2 | 4 | 512 | 8 | 16 | 64 | 1024 | 32)}},
  };
}

std::vector<EffectRow> FlightControlsRows() {
  return Same("FLIGHT CONTROLS", {"SCRIPT", "CENTR CTRLS"},
              NoEffectByDesign("no action is defined for it: the page shows where the controls stand"));
}

std::vector<EffectRow> ConflictRows() {
  return {
      // The target's place and vertical speed (shown in its cell); each
      // press is taken back with LEVEL for the next button.
      {"CONFLICT", "ABOVE", {Offers("-700 FPM")}, nullptr, [](UserWalk& w) { PressFirst(w, "LEVEL"); }},
      {"CONFLICT", "LEVEL", {Offers("0 FPM")}, [](UserWalk& w) { PressFirst(w, "BELOW"); }},
      {"CONFLICT", "BELOW", {Offers("700 FPM")}, nullptr, [](UserWalk& w) { PressFirst(w, "LEVEL"); }},
      {"CONFLICT", "-", {Asks("CONFSPD")}},
      {"CONFLICT", "0 FPM",
       {NoEffectByDesign("the target's vertical speed follows ABOVE, LEVEL and BELOW; no entry is "
                         "defined for it")}},
      {"CONFLICT", "COMMENCE", {Writes(0x1F80, 4)}},
      {"CONFLICT", "STOP", {Writes(0x1F80, 4)}},
  };
}

std::vector<EffectRow> SlewRows() {
  std::vector<EffectRow> rows = Same(
      "SLEW",
      {"FORWARD", "BACKWARD", "SPEED .25", "LEFT", "YAW LEFT", "SPEED 2", "UP", "STOP", "DOWN", "SPEED 8",
       "RIGHT", "YAW RIGHT", "SPEED 16", "SPEED 32"},
      NoEffectByDesign("no action is defined for the slew page's directions and speeds: nothing "
                       "sends a slew command from this page"));
  Append(rows, {
                   {"SLEW", "PUSHBACK", {Writes(0x31F4, 4, 0)}},
                   {"SLEW", "TURN/LEFT", {Writes(0x31F4, 4, 1)}},
                   {"SLEW", "STRAIGHT", {Writes(0x31F4, 4, 0)}},
                   {"SLEW", "TURN/RIGHT", {Writes(0x31F4, 4, 2)}},
               });
  return rows;
}

std::vector<EffectRow> VPathRows() {
  auto range = [] { return VPathRange; };
  auto alt = [] { return VPathAlt; };
  auto more = [](UserWalk& w) { PressFirst(w, "+100 NM"); };
  return {
      {"VPATH", "CLIMB", {Holds("the profile starts at the aircraft", [] { return VPathRange == 0; })}, more},
      {"VPATH", "-100 NM", {Changes(range)}, more},
      {"VPATH", "-10 NM", {Changes(range)}, more},
      {"VPATH", "-5000 FT", {Changes(alt)}},
      {"VPATH", "+10 NM", {Changes(range)}},
      {"VPATH", "+5000 FT", {Changes(alt)}},
      {"VPATH", "+100 NM", {Changes(range)}},
      {"VPATH", "DESCENT", {Changes(range)}, more},
  };
}

std::vector<EffectRow> AttitudeRows() {
  return {
      {"ATTITUDE", "SIDE", {Holds("the model seen from the side", [] { return DxfView == 0; })}},
      {"ATTITUDE", "REAR", {Holds("the model seen from behind", [] { return DxfView == 2; })}},
      {"ATTITUDE", "FRONT", {Holds("the model seen from ahead", [] { return DxfView == 1; })}},
      {"ATTITUDE", "TOP", {Holds("the model seen from above", [] { return DxfView == 3; })}},
  };
}

std::vector<EffectRow> InstrumentsRows() {
  std::vector<EffectRow> rows =
      Same("INSTRUMENTS", {"NAV1", "NAV2", "ADF1", "ADF2"},
           NoEffectByDesign("the radio's name over its frequencies; the frequencies take the entry"));
  Append(rows, Same("INSTRUMENTS", {"100.00", "0000.0"}, Asks("FRQINPUT")));
  rows.push_back({"INSTRUMENTS", "AUTOMATIC SCAN", {Shows("SCAN")}});
  return rows;
}

std::vector<EffectRow> PositionRows() {
  // On the ground the step machine moves the aircraft: paused and slewed
  // while it moves, the new place written (0x0558, 44 bytes), and at the
  // end paused with slew off, as the main cycle's hold applies it (0x05DC
  // 0, 0x310B 0, 0x0262/0x0264 1). In the air an approach preset writes
  // the picked place at once (0x0560, 36 bytes) and holds the aircraft
  // paused. The first preset pressed finds the aircraft on the ground and
  // leaves it in the air for the others.
  auto groundEnd = [] {
    return std::vector<Effect>{Writes(0x0558, 44), Writes(0x05DC, 2, 0), Writes(0x310B, 1, 0),
                               Writes(0x0262, 2, 1), Writes(0x0264, 2, 1)};
  };
  std::vector<EffectRow> rows = {{"POSITION", "2500 FT/(L)", groundEnd()}};
  for (const char* preset : {"15 NM", "2500 FT/(R)", "10 NM", "7 NM", "4 NM", "2 NM"})
    rows.push_back({"POSITION", preset, {Writes(0x0560, 36), Writes(0x0262, 2, 1)}});
  // The airwork altitudes are set at once in the air (0x0574: metres).
  rows.push_back({"POSITION", "AIRWORK/10000 FT", {Writes(0x0574, 4, 3048)}});
  rows.push_back({"POSITION", "AIRWORK/25000 FT", {Writes(0x0574, 4, 7620)}});
  // The ground presets, in the air too, lower the gear at once; RUNWAY is
  // the older item (1 ft up), RUNWAY/ELEVATION the preset at the runway's
  // elevation.
  for (const char* preset : {"HOLD L", "HOLD R", "RUNWAY", "RUNWAY/ELEVATION"}) {
    std::vector<Effect> e = groundEnd();
    e.insert(e.begin(), Writes(0x0BE8, 4, 16363));
    rows.push_back({"POSITION", preset, e});
  }
  rows.push_back({"POSITION", "LOAD/POSITION", {Lists("LOAD POSITION")}});
  rows.push_back({"POSITION", "SAVE/POSITION", {Asks("SAVEPOS")}});
  return rows;
}

std::vector<EffectRow> MalfTestRows() {
  return Same("MALF TEST",
              {"LEFT/", "PACK OVERHEAT/", "PACK OVERPRESSURE/", "PACK FAIL/", "RIGHT/", "LEFT/ENG",
               "DESCRIPTION OF MALFUNCTION /AS A LONG TEXT OF 50 C", "AUTO CABIN PRESSURE/CONTROLLER FAIL",
               "RIGHT/ENG"},
              NoEffectByDesign("no action is defined for the MALF TEST items: the page shows how "
                               "failure items are laid out"));
}

std::vector<EffectRow> SessionsRows() {
  auto end = [](UserWalk& w) { PressFirst(w, "END/SESSION"); };
  return {
      {"SESSIONS", "CIRCUITS=/PILOT1", {Offers("CIRCUITS - PILOT1")}, nullptr, end},
      {"SESSIONS", "CIRCUITS=/PILOT2", {Offers("CIRCUITS - PILOT2")}, nullptr, end},
      {"SESSIONS", "ENGINE FAILURE=/PILOT1", {Offers("ENGINE FAILURE - PILOT1")}, nullptr, end},
      {"SESSIONS", "RELOAD FILE", {Offers("CIRCUITS=/PILOT1")}},
      {"SESSIONS", "EDIT FILE", {Edits("sessions.txt")}},
  };
}

std::vector<EffectRow> EnvironmentRows() {
  // The weather command word: 3 clears the weather, 2 sets the areas.
  std::vector<EffectRow> rows = {
      {"ENVIRONMENT", "SET/GMT", {Asks("SETTIME")}},
      {"ENVIRONMENT", "-", {Asks("SETHPA")}},
      {"ENVIRONMENT", "SET/DATE", {Asks("SETDATE")}},
      {"ENVIRONMENT", "SET WEATHER", {Writes(0xC800, 2, 2)}},
      // The values entered and not yet set are dropped (CLR CLOUDS entered
      // zeros first).
      {"ENVIRONMENT", "UNDO CHANGES", {Holds("no cloud value waits to be set", [] { return UserWalk::SlotOf("0") < 0; })},
       [](UserWalk& w) { PressFirst(w, "CLR CLOUDS"); }},
      {"ENVIRONMENT", "CLR CLOUDS", {Offers("0")}},
      {"ENVIRONMENT", "CLR WEATHER", {Writes(0xC800, 2, 3)}},
      {"ENVIRONMENT", "OTHER", {Lists("OTHER WEATHER SETTINGS")}},
      {"ENVIRONMENT", "EDIT FILE", {Edits("weather.txt")}},
      {"ENVIRONMENT", "TRAFFIC/TOGGLE", {Writes(0x3110, 2, 1009)}},
      {"ENVIRONMENT", "TRAFFIC/DENSITY", {Asks("SETTRAFFIC")}},
  };
  for (const char* preset : {"/CLEAR/?", "/MORNING FOG/?", "/LOW CLOUD AND RAIN/?", "/THUNDERSTORM/?",
                             "/GUSTY CROSSWIND PRESET/?"})
    rows.push_back({"ENVIRONMENT", preset, {Writes(0xC800, 2, 2)}});
  return rows;
}

std::vector<EffectRow> ApproachRows() {
  return {
      {"APPROACH", "REPORT", {Draws("REPORT")}},
      {"APPROACH", "RESET/DATA", {Offers("0")}},
  };
}

std::vector<EffectRow> LoggerRows() {
  return {
      {"LOGGER", "RESET DATA",
       {Holds("the graphs start afresh", [] { return static_cast<int32_t>(LogData.size()) < gCountBefore; })},
       [](UserWalk& w) {
         w.Ticks(20);
         gCountBefore = static_cast<int32_t>(LogData.size());
       }},
      {"LOGGER", "IAS", {Lists("VALUE1")}},
      {"LOGGER", "NONE", {Lists("VALUE")}},
      {"LOGGER", "PAUSE", {Offers("START")}, nullptr, [](UserWalk& w) { PressFirst(w, "START"); }},
      {"LOGGER", "60 SECONDS", {Lists("LOGDATASET")}},
      {"LOGGER", "SAVE LOG", {Draws("LOG SAVED AS")}},
      {"LOGGER", "LOAD LOG", {Lists("LOADLOG")}},
      {"LOGGER", "SAMPLE TIME", {Lists("SAMPLE")}},
      {"LOGGER", "SAVE CSV LOG", {Draws("LOG SAVED AS")}},
      {"LOGGER", "VIEW/APPLOG", {Edits(".log")}},
      {"LOGGER", "VIEW/LOGBOOK", {Edits("logbook.txt")}},
      {"LOGGER", "VIEW/FLIGHTS", {Edits("flights.txt")}},
  };
}

std::vector<EffectRow> ObjectsRows() {
  auto close = [](UserWalk& w) { PressFirst(w, "CLOSE OBJECT"); };
  return {
      {"OBJECTS", "airfield.txt", {Offers("NUMBER OF OBJECTS 3")}, nullptr, close},
      {"OBJECTS", "hangar.obj", {Offers("CLOSE OBJECT")}, nullptr, close},
  };
}

std::vector<EffectRow> FlightModelRows() {
  // Once the page names the aircraft's file (the model is found some
  // seconds after the link comes up), as a user waits for it.
  return {{"FLIGHT MODEL", "EDIT/AIRCRAFT.CFG", {Edits("aircraft.cfg")}, [](UserWalk& w) {
             for (int t = 0; t < 300 && AircraftCfgPath.empty(); ++t) w.Ticks(1);
           }}};
}

// The value entry FIND (ten characters) as a page: each key adds its
// character to the box; BCK takes the last back, ESC and EXEC end the
// entry (back to the MAP page it came from).
std::vector<EffectRow> ScratchpadRows() {
  std::vector<EffectRow> rows;
  static const std::string keys = "1234567890QWERTYUIOPASDFGHJKLZXCVBNM";
  // Each typed character is taken back before the next key, so that the
  // box never fills.
  auto erase = [](UserWalk& w) { w.Key(SDLK_BACKSPACE); };
  for (char c : keys) rows.push_back({"SCRATCHPAD", std::string(1, c) + "/", {Types(std::string(1, c))}, nullptr, erase});
  rows.push_back({"SCRATCHPAD", "./", {Types(".")}, nullptr, erase});
  rows.push_back({"SCRATCHPAD", "BCK /", {Types("A")},
                  [](UserWalk& w) {
                    w.Key(SDLK_a);
                    w.Key(SDLK_b);
                  },
                  erase});
  rows.push_back({"SCRATCHPAD", "ESC /", {Shows("MAP")}});
  rows.push_back({"SCRATCHPAD", "EXEC  /", {Shows("MAP")}});
  return rows;
}

// The radio scanner (INSTRUMENTS, AUTOMATIC SCAN): the only page whose
// press tunes the radios, as the scanner steps NAV1 and NAV2 through their
// bands.
std::vector<EffectRow> ScanRows() {
  const char* readout = "the frequency the scanner tries, shown; no action is defined for it";
  return {
      {"SCAN", "110.00", {NoEffectByDesign(readout)}},
      {"SCAN", "115.00", {NoEffectByDesign(readout)}},
      {"SCAN", "START SCAN", {Writes(0x0350, 2), Writes(0x0352, 2), Offers("STOP SCAN")}, nullptr,
       [](UserWalk& w) { PressFirst(w, "STOP SCAN"); }},
      {"SCAN", "SCAN RESET",
       {Holds("the list of stations found starts afresh", [] {
         for (const std::string& e : ScanList)
           if (!e.empty()) return false;
         return true;
       })}},
  };
}

// A loaded object file: CLOSE OBJECT goes back to the files.
std::vector<EffectRow> ObjectViewRows() {
  return {{"OBJECT VIEW", "CLOSE OBJECT", {Offers("hangar.obj")}}};
}

// The control file's first sub-page (FUEL): its switches set their bits
// (the pumps 0x56B1 bits 0 to 3, one after the other; the cross feed 0x56B3
// bit 0), the tank selector shows its value; the navigation acts.
std::vector<EffectRow> ControlFuelRows() {
  std::vector<EffectRow> rows = {
      {"CONTROL FUEL", "FWD 1/PUMP", {Writes(0x56B1, 1, 1)}},
      {"CONTROL FUEL", "CROSS FEED=/", {Writes(0x56B3, 1, 1)}},
      {"CONTROL FUEL", "TANK/ 0", {NoEffectByDesign("a read-out of the tank selector, no switch")}},
      {"CONTROL FUEL", "FWD 2/PUMP", {Writes(0x56B1, 1, 3)}},
      {"CONTROL FUEL", "AFT 1/PUMP", {Writes(0x56B1, 1, 7)}},
      {"CONTROL FUEL", "AFT 2/PUMP", {Writes(0x56B1, 1, 15)}},
  };
  Append(rows, {
                   {"CONTROL FUEL", "OVERVIEW", {Lists("CONTROL OVERVIEW")}},
                   {"CONTROL FUEL", "PREV PAGE", {Offers("ENG1/START")}},
                   {"CONTROL FUEL", "NEXT PAGE", {Offers("GEN 1/")}},
               });
  return rows;
}

// The command bar: the map's layers and settings, the entries and lists;
// over the bare map (the map edition, BAR) and over the main page (the
// instructor edition in full-screen mode, INSTRUCTOR BAR).
std::vector<EffectRow> BarRows(const std::string& bar, bool mapEdition) {
  std::vector<EffectRow> rows = {
      {bar, "ZOOM+", {Changes([] { return Settings.Zoom; })}},
      {bar, "ZOOM-", {Changes([] { return Settings.Zoom; })}},
      {bar, "AIRCR", {Changes([] { return double(Settings.AircraftHeading); })}},
      {bar, "FONT+", {Changes([] { return double(Settings.FontSize); })}},
      {bar, "FONT-", {Changes([] { return double(Settings.FontSize); })}},
      {bar, "NAVID", {Changes([] { return double(Settings.ShowID); })}},
      {bar, "NAMES", {Changes([] { return double(Settings.ShowName); })}},
      {bar, "FREQS", {Changes([] { return double(Settings.ShowFreq); })}},
      {bar, "AIRP", {Changes([] { return double(Settings.ShowAirp); })}},
      {bar, "RWY", {Changes([] { return double(Settings.ShowRwy); })}},
      {bar, "VOR", {Changes([] { return double(Settings.ShowVOR); })}},
      {bar, "NDB", {Changes([] { return double(Settings.ShowNDB); })}},
      {bar, "FIX", {Changes([] { return double(Settings.ShowFIX); })}},
      {bar, "ILS", {Changes([] { return double(Settings.ShowILS); })}},
      {bar, "MAP",
       {NoEffectByDesign("the world outline cannot be hidden unless the world background is on "
                         "(off at first run): every frame switches it back on")}},
      {bar, "ROSE", {Changes([] { return double(Settings.ShowRose); })}},
      {bar, "PLAN", {Changes([] { return double(Settings.PlanMode); })}},
      {bar, "INFO", {Changes([] { return double(Settings.ShowInfo); })}},
      // The heading steering armed towards the picked navaid.
      {bar, "A/P", {Changes([] { return double(SteerArmed); })}},
      {bar, "FIND", {Asks("FIND")}},
      {bar, "PLOT", {Lists("PLOT DISPLAY")}},
  };
  if (mapEdition) {
    rows.push_back({bar, "MENU", {Changes([] { return double(MenuOpen); })}});
    rows.push_back({bar, "MIN", {Holds("the window is minimised", [] { return MainWindowState() == 1; })},
                    nullptr, [](UserWalk& w) {
                      if (MainWindow()) MainWindow()->SetState(plat::WindowState::Normal);
                      w.Ticks(1);
                    }});
    rows.push_back({bar, "EXIT", {Lists("SHUTDOWN SIM")}});
  } else {
    rows.push_back({bar, "HELP", {Changes([] { return double(HelpOpen); })}, nullptr,
                    [](UserWalk& w) { w.Key(SDLK_ESCAPE); }});
  }
  return rows;
}

}  // namespace

const std::vector<EffectRow>& EffectTable() {
  static const std::vector<EffectRow> rows = [] {
    std::vector<EffectRow> all;
    for (auto pageRows : {MainRows, LoadFuelRows, MapRows, ViewRows, FailRows, ControlRows, DisplaysRows,
                          FlightControlsRows, ConflictRows, SlewRows, VPathRows, AttitudeRows,
                          InstrumentsRows, PositionRows, MalfTestRows, SessionsRows, EnvironmentRows,
                          ApproachRows, LoggerRows, ObjectsRows, FlightModelRows, ScratchpadRows})
      Append(all, pageRows());
    Append(all, ScanRows());
    Append(all, ObjectViewRows());
    Append(all, ControlFuelRows());
    Append(all, BarRows("BAR", true));
    Append(all, BarRows("INSTRUCTOR BAR", false));
    return all;
  }();
  return rows;
}

}  // namespace vt_test
