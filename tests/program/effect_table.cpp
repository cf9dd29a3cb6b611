// The effect table: for every button cell of every instructor page and
// view, what a user expects from a press (see effect_table.h). Rows are
// grouped by page in slot order, as the walk presses them; a row may rely
// on the rows before it on the same page. A row that opens a list chooses
// one of its options and checks what the choice did.
//
// Offsets and values: 0x3541 flight freeze (0xFF on); 0x0262/0x0264 pause
// words; 0x05DC slew word; 0x310B control byte (0x3F while slewing); 0x0BE8
// gear lever (16363 down); 0x0510 display word; 0x0892/0x092A engine 1/2
// starter; 0x0B74 centre tank level; 0x31F4 pushback (0, 1, 2 directions,
// 3 off); 0x1F80 conflict target's slot; 0xC800 weather command word; 0x3110
// traffic command word; 0x0C1A simulation rate (x 256); 0x0AF8 tank
// selector; 0x3F04 a flight plan's path; 0x5F00 the failure block.
// 0x574A/0x574E the simulator's ATA message code and mode (999 pending);
// 0x5660, 0x56B1, 0x56B3, 0x5620/0x5621, 0x04F1, 0x55F0/0x55F1 the control
// file's switches (chocks, pumps, cross feed, generators, intercom, PFD
// dimming), 0x5622 ground power; 0x0890/0x0928 engine 1/2 fuel cut-off;
// 0x062C the instant replay's seconds.
#include "tests/support/effect_table.h"

#include <GL/gl.h>
#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "app/core/flight_logger_state.h"
#include "app/core/hold_state.h"
#include "app/core/map_frame_state.h"
#include "app/core/reference_airport_state.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/dialog_state.h"
#include "app/gfx/dxf_state.h"
#include "app/gfx/fixed_pages_state.h"
#include "app/gfx/menu_state.h"
#include "app/gfx/overlay_state.h"
#include "app/gfx/plot_trace_state.h"
#include "app/gfx/view3d_state.h"
#include "app/instructor/menu_ops/menu_ops_state.h"
#include "app/instructor/selection/selection_state.h"
#include "app/map/route_state.h"
#include "app/program/main_window.h"
#include "app/ui/control_page_state.h"
#include "app/ui/list_choice_state.h"
#include "app/ui/reference_state.h"
#include "app/ui/reposition_state.h"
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

// A count taken by a row's preparation for its check (plot points, log
// samples).
int32_t gCountBefore = 0;

// One row a cell; the effect the same for each.
std::vector<EffectRow> Same(const std::string& page,
                            std::initializer_list<std::pair<int, const char*>> cells,
                            const Effect& effect) {
  std::vector<EffectRow> out;
  for (const auto& [slot, label] : cells) out.push_back({page, slot, label, {effect}});
  return out;
}

void Append(std::vector<EffectRow>& to, std::vector<EffectRow> rows) {
  for (EffectRow& r : rows) to.push_back(std::move(r));
}

std::vector<Effect> Joined(std::vector<Effect> a, const std::vector<Effect>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// ---- what written bytes hold -----------------------------------------------

// A text written one byte at a time from offset on.
std::vector<Effect> TextAt(uint32_t offset, const std::string& text) {
  std::vector<Effect> out;
  for (size_t i = 0; i < text.size(); ++i)
    out.push_back(Writes(offset + static_cast<uint32_t>(i), 1, static_cast<uint8_t>(text[i])));
  return out;
}

template <typename T>
T At(const std::vector<uint8_t>& bytes, size_t from) {
  T v{};
  if (bytes.size() >= from + sizeof v) std::memcpy(&v, bytes.data() + from, sizeof v);
  return v;
}
double Fixed(const std::vector<uint8_t>& bytes, size_t from) {
  return static_cast<double>(At<int64_t>(bytes, from)) / 4294967296.0;
}

// The place a position block (at byte from of the write) puts the aircraft,
// seen from the reference runway: nautical miles out along its reciprocal
// (before the threshold) and to the right of its inbound course, and the
// altitude in feet (not checked when NaN).
std::function<bool(const std::vector<uint8_t>&)> PlacedAt(size_t from, double outNm, double rightNm,
                                                          double altFt = NAN) {
  return [=](const std::vector<uint8_t>& b) {
    if (b.size() < from + 36) return false;
    const double lat = Fixed(b, from) * 45.0 / 5000875.0;
    const double lon = Fixed(b, from + 8) * 90.0 / 1073741824.0;
    const double feet = Fixed(b, from + 16) / 0.304785135876431;
    const double north = (lat - RefLat) * 60,
                 east = (lon - RefLon) * 60 * std::cos(RefLat * M_PI / 180);
    const double h = RefHdg * M_PI / 180;
    const double out = -(north * std::cos(h) + east * std::sin(h));
    const double right = -north * std::sin(h) + east * std::cos(h);
    return std::fabs(out - outNm) < 0.02 && std::fabs(right - rightNm) < 0.02 &&
           (std::isnan(altFt) || std::fabs(feet - altFt) < 1.5);
  };
}
// A position block at the given place (degrees).
std::function<bool(const std::vector<uint8_t>&)> PlacedAtDegrees(size_t from, double lat,
                                                                 double lon) {
  return [=](const std::vector<uint8_t>& b) {
    return b.size() >= from + 36 && std::fabs(Fixed(b, from) * 45.0 / 5000875.0 - lat) < 1e-4 &&
           std::fabs(Fixed(b, from + 8) * 90.0 / 1073741824.0 - lon) < 1e-4;
  };
}

// The aircraft's place at the stand-in as a row's preparation found it.
double gLat = 0, gLon = 0;

// A radio frequency word (BCD without the leading 1) in the NAV band.
bool NavFrequency(const std::vector<uint8_t>& b) {
  const unsigned w = At<uint16_t>(b, 0);
  for (unsigned v = w; v; v >>= 4)
    if ((v & 15) > 9) return false;
  const double mhz =
      100 + ((w >> 12) & 15) * 10 + ((w >> 8) & 15) + ((w >> 4) & 15) / 10.0 + (w & 15) / 100.0;
  return mhz >= 108 && mhz <= 117.95;
}

// The levels of every tank at the stand-in, as a row's preparation found
// them (offset to its 4 bytes): the fuel freeze writes them back.
std::map<uint32_t, std::vector<uint8_t>> gTanks;
const uint32_t kTankLevels[] = {0x0B74, 0x0B7C, 0x0B84, 0x0B8C, 0x0B94, 0x0B9C,
                                0x0BA4, 0x1244, 0x124C, 0x1254, 0x125C};
void TakeTankLevels(UserWalk& w) {
  for (uint32_t o : kTankLevels) gTanks[o] = w.sim().Read(o, 4);
}
std::vector<Effect> TanksHeld() {
  std::vector<Effect> out;
  for (uint32_t o : kTankLevels)
    out.push_back(WritesWhere(o, 4, "the tank's level as it was",
                              [o](const std::vector<uint8_t>& b) { return b == gTanks[o]; }));
  return out;
}

// The conflict target's record (identifier 12, place near the aircraft at
// 47 N 8 E, the heading of a target flying head-on to the aircraft flying
// north, its call sign), with the speed and vertical speed given.
std::vector<Effect> TrafficRecord(int64_t knots, int64_t fpm) {
  auto near = [](double deg) {
    return [deg](const std::vector<uint8_t>& b) { return std::fabs(At<float>(b, 0) - deg) < 0.5; };
  };
  return {Writes(0x1F80, 4, 12),
          WritesWhere(0x1F84, 4, "the latitude near the aircraft's", near(47)),
          WritesWhere(0x1F88, 4, "the longitude near the aircraft's", near(8)),
          WritesWhere(0x1F8C, 4, "a finite altitude",
                      [](const std::vector<uint8_t>& b) { return std::isfinite(At<float>(b, 0)); }),
          Writes(0x1F90, 2, 0x8000),
          Writes(0x1F92, 2, knots),
          Writes(0x1F94, 2, fpm),
          WritesWhere(0x1F96, 8, "the call sign SIERRA6", [](const std::vector<uint8_t>& b) {
            return b == std::vector<uint8_t>{'S', 'I', 'E', 'R', 'R', 'A', '6', 0};
          })};
}

// The open list offers nothing but its cancel option.
bool NoOptions() {
  for (size_t k = 1; k < MessageList.size(); ++k)
    if (!MessageList[k].empty() && MessageList[k].rfind("ESC -", 0) != 0) return false;
  return true;
}
bool ListClosed() {
  return !MessageActive;
}

// Why a cell has no action: a readout or a caption drawn as a button.
const char* const kNoAction = "no action is defined for it";
const char* const kReadOut = "a read-out of the control file's variable, no switch";

// ---- the pages -----------------------------------------------------------------

std::vector<EffectRow> MainRows() {
  std::vector<EffectRow> rows;
  const std::tuple<int, const char*, const char*> index[] = {
      {3, "LOAD/FUEL", "LOAD/FUEL"},
      {7, "DISPLAYS", "DISPLAYS"},
      {11, "ATTITUDE", "ATTITUDE"},
      {15, "TEST", "TEST"},
      {19, "LOGGER", "LOGGER"},
      {25, "MAP", "MAP"},
      {29, "FLIGHT/CONTROLS", "FLIGHT CONTROLS"},
      {33, "INSTRU-/MENTS", "INSTRUMENTS"},
      {37, "SESSIONS", "SESSIONS"},
      {41, "OBJECTS", "OBJECTS"},
      {47, "VIEW", "VIEW"},
      {51, "CONFLICT", "CONFLICT"},
      {55, "POSITION", "POSITION"},
      {59, "ENVIRON-/MENT", "ENVIRONMENT"},
      {157, "FAIL", "FAIL"},
      {161, "SLEW", "SLEW"},
      {165, "HUD", "HUD"},
      {169, "APPROACH", "APPROACH"},
      {179, "CONTROL", "CONTROL"},
      {183, "VPATH", "VPATH"},
      {187, "MALF TEST", "MALF TEST"},
      {191, "FLIGHT/MODEL", "FLIGHT MODEL"},
  };
  for (const auto& [slot, button, page] : index)
    rows.push_back({"MAIN", slot, button, {Shows(page)}});
  // The hold words the cycle writes with any hold: the pause, the slew and
  // the control byte with it, the flight freeze (each on or off).
  const std::vector<Effect> holdSet = {MayWrite(0x0262, 2, 0), MayWrite(0x0262, 2, 1),
                                       MayWrite(0x0264, 2, 0), MayWrite(0x0264, 2, 1),
                                       MayWrite(0x05DC, 2, 0), MayWrite(0x05DC, 2, 1),
                                       MayWrite(0x310B, 1, 0), MayWrite(0x310B, 1, 0x3F),
                                       MayWrite(0x3541, 1, 0), MayWrite(0x3541, 1, 0xFF)};
  Append(rows,
         {
             // The simulator's holds, as the main cycle applies them: the hold set
             // as a whole, the other holds' words as they stand.
             {"MAIN", 151, "FLT/FREEZE", Joined({Writes(0x3541, 1, 0xFF)}, holdSet)},
             // The rate chosen is written; the next row's preparation puts it back.
             {"MAIN",
              155,
              "SIMULATION/RATE",
              {Lists("SIMULATION RATE"), Choose("SIM RATE 2 X"), Writes(0x0C1A, 2, 512)}},
             {"MAIN", 173, "FREEZE", Joined({Writes(0x0262, 2, 1), Writes(0x0264, 2, 1)}, holdSet)},
             // Full-screen mode (the first-run setting): the question of a
             // simulator shutdown; NO leaves everything as it was.
             {"MAIN",
              177,
              "EXIT",
              {Lists("SHUTDOWN SIM"), Choose("NO - RETURN TO PROGRAM"),
               NoEffectByDesign("NO returns to the program")}},
             {"MAIN", 195, "SLEW/MODE",
              Joined({Writes(0x05DC, 2, 1), Writes(0x310B, 1, 0x3F)}, holdSet)},
         });
  return rows;
}

std::vector<EffectRow> LoadFuelRows() {
  return {
      {"LOAD/FUEL", 2, "NONE", {Lists("TANK SELECTOR"), Choose("LEFT"), Writes(0x0AF8, 2, 2)}},
      {"LOAD/FUEL", 104, "FILL/TOTAL", {Asks("TOTAL")}},
      {"LOAD/FUEL", 106, "FILL/RATE", {Asks("FILLRATE")}},
      {"LOAD/FUEL",
       112,
       "LOAD PAGE",
       {Offers("CURRENT PASSENGER AND CARGO LOAD (LBS)")},
       nullptr,
       [](UserWalk& w) { PressFirst(w, "FUEL PAGE"); }},
      {"LOAD/FUEL",
       113,
       "WEIGHT LB",
       {Offers("WEIGHT KG")},
       nullptr,
       [](UserWalk& w) { PressFirst(w, "WEIGHT KG"); }},
      // The tanks are held at their levels: written back.
      {"LOAD/FUEL", 126, "FUEL/FREEZE", TanksHeld(), TakeTankLevels},
  };
}

// The payload view (LOAD PAGE): the stations and their weights.
std::vector<EffectRow> PayloadRows() {
  return {
      {"PAYLOAD",
       2,
       "PILOT",
       {NoEffectByDesign("a station's name over its weight; " + std::string(kNoAction))}},
      {"PAYLOAD",
       112,
       "FUEL PAGE",
       {Offers("FUEL TANKS")},
       nullptr,
       [](UserWalk& w) { PressFirst(w, "LOAD PAGE"); }},
      {"PAYLOAD",
       113,
       "WEIGHT LB",
       {Offers("CURRENT PASSENGER AND CARGO LOAD (KGS)")},
       nullptr,
       [](UserWalk& w) { PressFirst(w, "WEIGHT KG"); }},
      {"PAYLOAD", 126, "FUEL/FREEZE", TanksHeld(), TakeTankLevels},
  };
}

std::vector<EffectRow> MapRows() {
  return {
      {"MAP", 1, "AIRPORTS", {Changes([] { return double(Settings.ShowAirp); })}},
      {"MAP", 2, "INFO", {Changes([] { return double(Settings.ShowInfo); })}},
      {"MAP", 4, "NAME", {Changes([] { return double(Settings.ShowName); })}},
      {"MAP", 6, "ID", {Changes([] { return double(Settings.ShowID); })}},
      {"MAP", 8, "FREQ", {Changes([] { return double(Settings.ShowFreq); })}},
      {"MAP", 10, "MEASURE", {Changes([] { return double(MeasureActive); })}},
      {"MAP", 12, "REF AIRP", {Changes([] { return double(RefAirportShown); })}},
      {"MAP", 14, "TAXIWAYS", {Changes([] { return double(TaxiwaysShown); })}},
      {"MAP", 16, "ATC RINGS", {Changes([] { return double(Settings.AirportCircle); })}},
      // Select mode at start: the button offers pan mode (what a left press
      // on the map then does is walked in map_pointer_walk_test.cpp); back
      // to select mode for the rows after.
      {"MAP",
       18,
       "PAN MODE",
       {Offers("SELECT MODE")},
       nullptr,
       [](UserWalk& w) { PressFirst(w, "SELECT MODE"); }},
      {"MAP", 23, "RUNWAYS", {Changes([] { return double(Settings.ShowRwy); })}},
      {"MAP",
       34,
       "REF APT/SELECT",
       {Lists("REFERENCE AIRPORT"), Choose("TYPE AN AIRPORT"), Asks("SELREFAIRP")}},
      // No reference airport is chosen yet: the list has no runway to offer.
      {"MAP",
       36,
       "REF RWY/SELECT",
       {Lists("REFERENCE RUNWAY"), Holds("no runway is offered", NoOptions), Choose("ESC - CANCEL"),
        Holds("the list closed", ListClosed)}},
      // The walk's airport has no gates: the list's title says so.
      {"MAP",
       38,
       "GATE/SELECT",
       {Lists("NO GATES"), Holds("no gate is offered", NoOptions), Choose("ESC - CANCEL"),
        Holds("the list closed", ListClosed)}},
      // The plan's path on the simulator's computer, written for it to load.
      // Byte by byte, then zeros to the end of its area (0x3FFD); 0x3F00
      // cleared.
      {"MAP", 40, "LOAD/FS PLAN",
       Joined({Lists("LOADLESS"), Choose("#1"), Writes(0x3F00, 2, 0),
               MayWriteWithin(0x3F04 + 24, 0x3FFD, "zeros after the path", 0)},
              TextAt(0x3F04, "\\\\SIMPC\\fsplans\\demo.pln"))},
      {"MAP", 45, "VOR", {Changes([] { return double(Settings.ShowVOR); })}},
      {"MAP", 67, "ILS", {Changes([] { return double(Settings.ShowILS); })}},
      {"MAP", 89, "NDB", {Changes([] { return double(Settings.ShowNDB); })}},
      {"MAP", 111, "FIXES", {Changes([] { return double(Settings.ShowFIX); })}},
      {"MAP",
       133,
       "AIRWAYS",
       {NoEffectByDesign("the map draws no airways: the button has nothing to switch")}},
      {"MAP", 155, "TRAFFIC", {Changes([] { return double(DisableTCAS); })}},
      {"MAP", 177, "FIND", {Asks("FIND")}},
      {"MAP", 178, "ZOOM IN", {Changes([] { return Settings.Zoom; })}},
      {"MAP", 180, "ZOOM OUT", {Changes([] { return Settings.Zoom; })}},
      {"MAP", 182, "FONT +", {Changes([] { return double(Settings.FontSize); })}},
      {"MAP", 184, "FONT -", {Changes([] { return double(Settings.FontSize); })}},
      {"MAP", 186, "ROSE", {Changes([] { return double(Settings.ShowRose); })}},
      {"MAP", 188, "FLIGHTPLAN", {Changes([] { return double(Settings.PlanMode); })}},
      {"MAP", 190, "PLOT", {Changes([] { return double(Settings.ShowTrace); })}},
      {"MAP", 192, "NORTH UP", {Changes([] { return double(Settings.AircraftHeading); })}},
      // The map panned away first (an arrow key), then brought back.
      {"MAP",
       194,
       "CTR AIRCR",
       {Changes([] { return double(MapPanned); })},
       [](UserWalk& w) { w.Key(SDLK_LEFT); }},
  };
}

std::vector<EffectRow> ViewRows() {
  return {
      // The looks turn the 3-D view from the aircraft (degrees from ahead).
      {"VIEW",
       2,
       "FRONT",
       {Holds("the view looks ahead", [] { return ViewHeading == 0; })},
       [](UserWalk& w) { w.Key(SDLK_LEFT); }},
      {"VIEW",
       6,
       "RESET",
       {Holds("the view is back at the aircraft, looking ahead",
              [] { return ViewHeading == 0 && ViewTargetLat == 0 && ViewAltOffset == 0; })},
       [](UserWalk& w) { w.Key(SDLK_UP, KMOD_LSHIFT); }},
      {"VIEW", 10, "PLOT", {Changes([] { return double(ViewShowPlot); })}},
      {"VIEW", 24, "LEFT", {Holds("the view looks left", [] { return ViewHeading == -90; })}},
      {"VIEW", 28, "WHERE", {Changes([] { return ViewHeading; })}},
      {"VIEW",
       32,
       "PLOT RESET",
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
      {"VIEW", 46, "RIGHT", {Holds("the view looks right", [] { return ViewHeading == 90; })}},
      {"VIEW", 68, "BACK", {Holds("the view looks back", [] { return ViewHeading == -180; })}},
  };
}

// The chapters of the type's table and the demonstration pages beside
// them: each shows its failures with the trigger conditions.
std::vector<EffectRow> FailRows() {
  std::vector<EffectRow> rows;
  const std::pair<int, const char*> chapters[] = {{1, "21 AIR COND PRESS=/"},
                                                  {5, "31 INDICATING RECORDING=/"},
                                                  {45, "24 ELECTRICAL POWER=/"},
                                                  {49, "49 AIRBORNE AUXILIARY POWER=/"},
                                                  {89, "27 FLIGHT CONTROLS=/"},
                                                  {93, "70 ENGINES=/"},
                                                  {133, "28 FUEL=/"},
                                                  {137, "DEMO BIT LINES=/"},
                                                  {177, "29 HYDRAULIC POWER=/"},
                                                  {181, "DEMO BYTE LINES=/"}};
  for (const auto& [slot, chapter] : chapters)
    rows.push_back({"FAIL", slot, chapter, {Offers("ALL CONDITIONS")}, nullptr, FailOverview});
  return rows;
}

// The fault table the other cockpit programs read (0x5F00 to 0x5F3C):
// its first slot holds the ATA code's place (0x574A, 4 bytes: offset x
// 65536 + size code x 256), the others are free; the reset frees it.
std::vector<Effect> FaultTable() {
  std::vector<Effect> out = {Writes(0x5F00, 4, 0x574A0400), MayWrite(0x5F00, 4, 0)};
  for (uint32_t o = 0x5F04; o <= 0x5F3C; o += 4) out.push_back(Writes(o, 4, 0));
  return out;
}

// A chapter of failures (21): its sub-chapters' captions, the trigger
// conditions, the failure items (each armed with a press, lit while armed,
// disarmed with a second press), ALL CONDITIONS, and FAIL NOW, which fails
// the armed items at once and offers RESET FAIL, which takes them back.
std::vector<EffectRow> FailChapterRows() {
  std::vector<EffectRow> rows =
      Same("FAIL CHAPTER",
           {{1, "CABIN PRESSURE=/"}, {5, "AVIONICS VENTILATION=/"}, {9, "CABIN ALTITUDE=/"}},
           NoEffectByDesign("a sub-chapter's title over its items; " + std::string(kNoAction)));
  Append(rows, {
                   {"FAIL CHAPTER", 40, "---", {Asks("FAILSPD")}},
                   {"FAIL CHAPTER", 41, "-----", {Asks("FAILAGL")}},
                   {"FAIL CHAPTER",
                    45,
                    "PACK 1 FAULT|2100011/",
                    {Lit(45)},
                    nullptr,
                    [](UserWalk& w) { EXPECT_TRUE(w.PressPageSlot(45)); }},
                   {"FAIL CHAPTER",
                    49,
                    "BLOWER FAULT|2100020/",
                    {Lit(49)},
                    nullptr,
                    [](UserWalk& w) { EXPECT_TRUE(w.PressPageSlot(49)); }},
                   // The cabin altitude message stays armed for FAIL NOW too.
                   {"FAIL CHAPTER", 53, "ON|2110030/", {Lit(53)}},
                   {"FAIL CHAPTER",
                    67,
                    "PACK 2 FAULT|2100012/",
                    {Lit(67)},
                    nullptr,
                    [](UserWalk& w) { EXPECT_TRUE(w.PressPageSlot(67)); }},
                   {"FAIL CHAPTER",
                    83,
                    "ALL CONDITIONS",
                    {Lit(83)},
                    nullptr,
                    [](UserWalk& w) { EXPECT_TRUE(w.PressPageSlot(83)); }},
                   // The last item stays armed for FAIL NOW as well.
                   {"FAIL CHAPTER", 89, "SAFETY VALVE OPEN|2100013/", {Lit(89)}},
                   {"FAIL CHAPTER", 106, "-----", {Asks("FAILALT")}},
                   {"FAIL CHAPTER", 107, "----", {Asks("FAILSEC")}},
                   // Both armed items fail at once: the valve in the failure block, the
                   // cabin altitude as the simulator's ATA message, shown over the page
                   // until Esc. RESET FAIL takes them back: the ATA words as they were
                   // before (0 in the stand-in).
                   {"FAIL CHAPTER", 149, "FAIL NOW",
                    Joined({Writes(0x5749, 1, 0), Writes(0x574A, 4, 2100013),
                            Writes(0x574E, 2, 999), Writes(0x574A, 4, 2110030),
                            Draws("CABIN ALTITUDE HIGH - START DESCENT"), Draws("CANCEL"),
                            ThenKey(SDLK_ESCAPE), Offers("RESET FAIL"), ThenPress("RESET FAIL"),
                            Writes(0x574E, 2, 0), Writes(0x574A, 4, 0), Writes(0x0B6B, 1, 0)},
                           FaultTable())},
                   // Back to the chapters (OVERVIEW, and PREV PAGE from the first
                   // chapter), or on to the next chapter.
                   {"FAIL CHAPTER", 171, "OVERVIEW", {Offers("21 AIR COND PRESS=/")}},
                   {"FAIL CHAPTER", 193, "PREV PAGE", {Offers("21 AIR COND PRESS=/")}},
                   {"FAIL CHAPTER", 195, "NEXT PAGE", {Offers("GENERATOR=/")}},
               });
  return rows;
}

std::vector<EffectRow> ControlRows() {
  return {
      // The question of a simulator shutdown; NO leaves everything as it was.
      {"CONTROL",
       1,
       "SHUT/DOWN",
       {Lists("SHUTDOWN SIM"), Choose("NO - RETURN TO PROGRAM"),
        NoEffectByDesign("NO returns to the program")}},
      // Cold and dark: the fuel cut off and the starter off of all four
      // engines (blocks of 152 bytes from 0x0890).
      {"CONTROL",
       5,
       "COLD/DARK",
       {Writes(0x0890, 2, 0), Writes(0x0892, 2, 0), Writes(0x0928, 2, 0), Writes(0x092A, 2, 0),
        Writes(0x09C0, 2, 0), Writes(0x09C2, 2, 0), Writes(0x0A58, 2, 0), Writes(0x0A5A, 2, 0)}},
      // The chocks in (0x5660 bit 0) hold both wheel brakes; out again after.
      {"CONTROL",
       9,
       "WHEEL/CHOCKS",
       {Writes(0x5660, 1, 1), Writes(0x0BC6, 2, 16000), Writes(0x0BC4, 2, 16000)},
       nullptr,
       [](UserWalk& w) { EXPECT_TRUE(w.PressPageSlot(9)); }},
      {"CONTROL", 23, "DISPLAY/ACTIVE", {Shows("DISPLAYS")}},
      // The ground power (0x5622 bit 0) switched on.
      {"CONTROL", 27, "EXT/PWR", {Writes(0x5622, 1, 1)}},
      // A replay of the last 60 s (the button reads REPLAY/n meanwhile),
      // ended with the same button.
      {"CONTROL",
       45,
       "INSTANT/REPLAY",
       {Writes(0x062C, 4, 60), Offers("REPLAY/"), ThenPress("REPLAY/"), Writes(0x062C, 4, 0),
        Offers("INSTANT/REPLAY")}},
      {"CONTROL",
       49,
       "SIM/RATE",
       {Lists("SIM RATE"), Choose("NORMAL FLIGHT"), Writes(0x0C1A, 2, 256)}},
      // The start: the fuel cut off until the engine lights, the starter on.
      {"CONTROL", 67, "ENG1/START", {Writes(0x0890, 2, 0), Writes(0x0892, 2, 1)}},
      // The engine's fuel cut off and its starter off.
      {"CONTROL", 71, "ENG1/STOP", {Writes(0x0890, 2, 0), Writes(0x0892, 2, 0)}},
      {"CONTROL", 89, "ENG2/START", {Writes(0x0928, 2, 0), Writes(0x092A, 2, 1)}},
      {"CONTROL", 93, "ENG2/STOP", {Writes(0x0928, 2, 0), Writes(0x092A, 2, 0)}},
      {"CONTROL",
       171,
       "OVERVIEW",
       {Lists("CONTROL OVERVIEW"), Choose("ELECTRICS"), Offers("GEN 1/")}},
      // The overview is the first page: nothing before it.
      {"CONTROL", 193, "PREV PAGE", {NoEffectByDesign("the overview is the first page")}},
      {"CONTROL", 195, "NEXT PAGE", {Offers("FWD 1/PUMP")}},
  };
}

// The control file's sub-pages: each switch writes its on value (a bit
// switch its byte with that bit set: the pumps' bits 0 to 3 one after the
// other), a read-out is no switch; the navigation acts.
std::vector<EffectRow> ControlFuelRows() {
  std::vector<EffectRow> rows = {
      {"CONTROL FUEL", 1, "FWD 1/PUMP", {Writes(0x56B1, 1, 1)}},
      {"CONTROL FUEL", 5, "CROSS FEED=/", {Writes(0x56B3, 1, 1)}},
      {"CONTROL FUEL", 9, "TANK/ 0", {NoEffectByDesign(kReadOut)}},
      {"CONTROL FUEL", 23, "FWD 2/PUMP", {Writes(0x56B1, 1, 3)}},
      {"CONTROL FUEL", 67, "AFT 1/PUMP", {Writes(0x56B1, 1, 7)}},
      {"CONTROL FUEL", 89, "AFT 2/PUMP", {Writes(0x56B1, 1, 15)}},
  };
  Append(rows, {
                   {"CONTROL FUEL",
                    171,
                    "OVERVIEW",
                    {Lists("CONTROL OVERVIEW"), Choose("OVERVIEW"), Offers("ENG1/START")}},
                   {"CONTROL FUEL", 193, "PREV PAGE", {Offers("ENG1/START")}},
                   {"CONTROL FUEL", 195, "NEXT PAGE", {Offers("GEN 1/")}},
               });
  return rows;
}

std::vector<EffectRow> ControlElectricsRows() {
  std::vector<EffectRow> rows = {
      {"CONTROL ELECTRICS", 1, "GEN 1/", {Writes(0x5620, 1, 1)}},
      {"CONTROL ELECTRICS", 5, "APU MODE", {NoEffectByDesign(kReadOut)}},
      {"CONTROL ELECTRICS", 23, "GEN 2/", {Writes(0x5621, 1, 1)}},
      {"CONTROL ELECTRICS", 67, "INTERCOM/", {Writes(0x04F1, 1, 1)}},
  };
  Append(rows, {
                   {"CONTROL ELECTRICS",
                    171,
                    "OVERVIEW",
                    {Lists("CONTROL OVERVIEW"), Choose("FUEL"), Offers("FWD 1/PUMP")}},
                   {"CONTROL ELECTRICS", 193, "PREV PAGE", {Offers("FWD 1/PUMP")}},
                   {"CONTROL ELECTRICS", 195, "NEXT PAGE", {Offers("CAPT PFD/DIM")}},
               });
  return rows;
}

std::vector<EffectRow> ControlDisplaysRows() {
  std::vector<EffectRow> rows = {
      {"CONTROL DISPLAYS", 1, "CAPT PFD/DIM", {Writes(0x55F0, 1, 1)}},
      {"CONTROL DISPLAYS", 23, "FO PFD/DIM", {Writes(0x55F1, 1, 1)}},
  };
  Append(rows, {
                   {"CONTROL DISPLAYS",
                    171,
                    "OVERVIEW",
                    {Lists("CONTROL OVERVIEW"), Choose("OVERVIEW"), Offers("ENG1/START")}},
                   {"CONTROL DISPLAYS", 193, "PREV PAGE", {Offers("GEN 1/")}},
                   // Past the last page the overview is shown.
                   {"CONTROL DISPLAYS", 195, "NEXT PAGE", {Offers("ENG1/START")}},
               });
  return rows;
}

std::vector<EffectRow> DisplaysRows() {
  // Each toggles its bit of the display word, from the word as it is.
  return {
      {"DISPLAYS", 49, "CAPT/PFD", {Writes(0x0510, 2, 2)}},
      {"DISPLAYS", 71, "CAPT/ND", {Writes(0x0510, 2, 2 | 4)}},
      {"DISPLAYS", 79, "CAPT/FMC", {Writes(0x0510, 2, 2 | 4 | 512)}},
      {"DISPLAYS", 93, "ENG/UPPER", {Writes(0x0510, 2, 2 | 4 | 512 | 8)}},
      {"DISPLAYS", 97, "ENG/LOWER", {Writes(0x0510, 2, 2 | 4 | 512 | 8 | 16)}},
      {"DISPLAYS", 115, "F.O./ND", {Writes(0x0510, 2, 2 | 4 | 512 | 8 | 16 | 64)}},
      {"DISPLAYS", 123, "F.O./FMC", {Writes(0x0510, 2, 2 | 4 | 512 | 8 | 16 | 64 | 1024)}},
      {"DISPLAYS", 137, "F.O./PFD", {Writes(0x0510, 2, 2 | 4 | 512 | 8 | 16 | 64 | 1024 | 32)}},
  };
}

std::vector<EffectRow> FlightControlsRows() {
  return Same(
      "FLIGHT CONTROLS", {{193, "SCRIPT"}, {195, "CENTR CTRLS"}},
      NoEffectByDesign("the page shows where the controls stand; " + std::string(kNoAction)));
}

std::vector<EffectRow> ConflictRows() {
  auto level = [](UserWalk& w) { PressFirst(w, "LEVEL"); };
  return {
      // The target's place and vertical speed (shown in its cell); each
      // press is taken back with LEVEL for the next button.
      {"CONFLICT", 2, "ABOVE", {Offers("-700 FPM")}, nullptr, level},
      {"CONFLICT", 3, "LEVEL", {Offers("0 FPM")}, [](UserWalk& w) { PressFirst(w, "BELOW"); }},
      {"CONFLICT", 4, "BELOW", {Offers("700 FPM")}, nullptr, level},
      // The target's speed, vertical speed and start distance: the entries.
      {"CONFLICT", 27, "-", {Asks("CONFSPD")}},
      {"CONFLICT", 28, "0 FPM", {Asks("CONFVS")}},
      {"CONFLICT", 30, "-", {Asks("CONFDIS")}},
      // The target started (its record written by the cycle), then stopped:
      // its speed 0, written twice.
      {"CONFLICT", 68, "COMMENCE", TrafficRecord(0, 0)},
      {"CONFLICT", 72, "STOP", TrafficRecord(0, 0)},
  };
}

std::vector<EffectRow> SlewRows() {
  std::vector<EffectRow> rows = Same(
      "SLEW",
      {{50, "FORWARD"},
       {54, "BACKWARD"},
       {60, "SPEED .25"},
       {74, "LEFT"},
       {78, "YAW LEFT"},
       {82, "SPEED 2"},
       {94, "UP"},
       {96, "STOP"},
       {98, "DOWN"},
       {104, "SPEED 8"},
       {118, "RIGHT"},
       {122, "YAW RIGHT"},
       {126, "SPEED 16"},
       {148, "SPEED 32"}},
      NoEffectByDesign("no action is defined for the slew page's directions and speeds: nothing "
                       "sends a slew command from this page"));
  Append(rows, {
                   {"SLEW", 179, "PUSHBACK", {Writes(0x31F4, 4, 0)}},
                   {"SLEW", 183, "TURN/LEFT", {Writes(0x31F4, 4, 1)}},
                   {"SLEW", 187, "STRAIGHT", {Writes(0x31F4, 4, 0)}},
                   {"SLEW", 191, "TURN/RIGHT", {Writes(0x31F4, 4, 2)}},
               });
  return rows;
}

std::vector<EffectRow> VPathRows() {
  auto range = [] { return VPathRange; };
  auto alt = [] { return VPathAlt; };
  auto more = [](UserWalk& w) { PressFirst(w, "+100 NM"); };
  return {
      {"VPATH",
       1,
       "CLIMB",
       {Holds("the profile starts at the aircraft", [] { return VPathRange == 0; })},
       more},
      {"VPATH", 23, "-100 NM", {Changes(range)}, more},
      {"VPATH", 45, "-10 NM", {Changes(range)}, more},
      {"VPATH", 46, "-5000 FT", {Changes(alt)}},
      {"VPATH", 67, "+10 NM", {Changes(range)}},
      {"VPATH", 68, "+5000 FT", {Changes(alt)}},
      {"VPATH", 89, "+100 NM", {Changes(range)}},
      {"VPATH", 111, "DESCENT", {Changes(range)}, more},
  };
}

std::vector<EffectRow> AttitudeRows() {
  return {
      {"ATTITUDE", 1, "SIDE", {Holds("the model seen from the side", [] { return DxfView == 0; })}},
      {"ATTITUDE", 2, "REAR", {Holds("the model seen from behind", [] { return DxfView == 2; })}},
      {"ATTITUDE", 3, "FRONT", {Holds("the model seen from ahead", [] { return DxfView == 1; })}},
      {"ATTITUDE", 4, "TOP", {Holds("the model seen from above", [] { return DxfView == 3; })}},
  };
}

std::vector<EffectRow> InstrumentsRows() {
  std::vector<EffectRow> rows = Same(
      "INSTRUMENTS", {{1, "NAV1"}, {2, "NAV2"}, {3, "ADF1"}, {4, "ADF2"}},
      NoEffectByDesign("the radio's name over its frequencies; the frequencies take the entry"));
  // NAV1, NAV2 (MHz), ADF1, ADF2 (kHz): each cell asks for its radio's frequency.
  Append(rows, Same("INSTRUMENTS", {{23, "100.00"}, {24, "100.00"}, {25, "0000.0"}, {26, "0000.0"}},
                    Asks("FRQINPUT")));
  rows.push_back({"INSTRUMENTS", 133, "AUTOMATIC SCAN", {Shows("SCAN")}});
  return rows;
}

std::vector<EffectRow> PositionRows() {
  // On the ground the step machine moves the aircraft: paused and slewed
  // while it moves, the new place written (0x0558, 44 bytes), and at the
  // end paused with slew off, as the main cycle's hold applies it (0x05DC
  // 0, 0x310B 0, 0x0262/0x0264 1). In the air an approach preset writes
  // the picked place at once (0x0560, 36 bytes) and holds the aircraft
  // paused, FREEZE showing it (the hold's bit 2, as applied). The first
  // preset pressed finds the aircraft on the ground and leaves it in the air
  // for the others.
  //
  // Where each preset puts the aircraft is checked in the written block,
  // from the reference runway (none chosen in the walk: its place, heading
  // and elevation all 0): out along the reciprocal of its heading, to the
  // right of the inbound course, and for the approach presets the altitude
  // (the close ones on the 3-degree glide path).
  //
  // The step machine's own writes while it moves the aircraft: slew and
  // the control axes on and off, the flight freeze off, the pause words,
  // the control given back, the pushback off.
  const std::vector<Effect> steps = {
      MayWrite(0x05DC, 2, 0), MayWrite(0x05DC, 2, 1),  MayWrite(0x310A, 1, 0),
      MayWrite(0x310A, 1, 7), MayWrite(0x310B, 1, 0),  MayWrite(0x310B, 1, 0x3F),
      MayWrite(0x3541, 1, 0), MayWrite(0x0262, 2, 0),  MayWrite(0x0262, 2, 1),
      MayWrite(0x0264, 2, 0), MayWrite(0x0264, 2, 1),  MayWrite(0x3110, 4, 65562),
      MayWrite(0x31F4, 4, 3), MayWrite(0x0558, 4, 220)};
  auto ground = [steps](double out, double right) {
    return Joined(
        {WritesWhere(0x0558, 44, "the preset's place", PlacedAt(8, out, right)),
         Writes(0x05DC, 2, 0), Writes(0x310B, 1, 0), Writes(0x0262, 2, 1), Writes(0x0264, 2, 1)},
        steps);
  };
  auto gearDown = [&](double right) {
    return Joined({Writes(0x0BE8, 4, 16363)}, ground(0, right));
  };
  // RUNWAY with no runway chosen: its place is 0, which the step machine
  // takes as the aircraft's present one.
  auto gearDownInPlace = [steps] {
    return Joined(
        {Writes(0x0BE8, 4, 16363),
         WritesWhere(
             0x0558, 44, "the aircraft's place as it was",
             [](const std::vector<uint8_t>& b) { return PlacedAtDegrees(8, gLat, gLon)(b); }),
         Writes(0x05DC, 2, 0), Writes(0x310B, 1, 0), Writes(0x0262, 2, 1), Writes(0x0264, 2, 1)},
        steps);
  };
  auto takePlace = [](UserWalk& w) {
    gLat = w.sim().server().AircraftState().latDeg;
    gLon = w.sim().server().AircraftState().lonDeg;
  };
  // The picked place with the aircraft's airspeed (220 kt at the stand-in,
  // x 128).
  auto approach = [steps](double out, double right, double feet) {
    return Joined(
        {WritesWhere(0x0560, 36, "the preset's place and altitude", PlacedAt(0, out, right, feet)),
         Writes(0x02BC, 4, 220 * 128), Writes(0x0262, 2, 1),
         Holds("FREEZE shows the pause", [] { return HoldLit(kHoldPaused); })},
        steps);
  };
  return {
      {"POSITION", 3, "2500 FT/(L)", ground(15, -2)},
      {"POSITION", 7, "15 NM", approach(15, 0, 3000)},
      // The airwork altitudes are set at once in the air (0x0574: metres).
      {"POSITION", 11, "AIRWORK/10000 FT", Joined({Writes(0x0574, 4, 3048)}, steps)},
      {"POSITION", 25, "2500 FT/(R)", approach(15, 2, 2500)},
      {"POSITION", 29, "10 NM", approach(10, 0, 2000)},
      {"POSITION", 33, "AIRWORK/25000 FT", Joined({Writes(0x0574, 4, 7620)}, steps)},
      {"POSITION", 51, "7 NM", approach(7, 0, 2226)},
      {"POSITION", 73, "4 NM", approach(4, 0, 1272)},
      {"POSITION", 95, "2 NM", approach(2, 0, 636)},
      // The ground presets, in the air too, lower the gear at once; RUNWAY
      // is the older item (1 ft up), RUNWAY/ELEVATION the preset at the
      // runway's elevation; the holding points 0.045 NM beside it.
      {"POSITION", 137, "HOLD L", gearDown(-0.045)},
      // The saved position is put in place by the step machine.
      {"POSITION", 143, "LOAD/POSITION",
       Joined({Lists("LOAD POSITION"), Choose("HOME"),
               WritesWhere(0x0558, 44, "the saved place", PlacedAtDegrees(8, 47.02, 8.01))},
              steps),
       nullptr, [](UserWalk& w) { w.Ticks(100); }},
      {"POSITION", 159, "RUNWAY", gearDownInPlace(), takePlace},
      {"POSITION", 161, "RUNWAY/ELEVATION", gearDownInPlace(), takePlace},
      {"POSITION", 165, "SAVE/POSITION", {Asks("SAVEPOS")}},
      {"POSITION", 181, "HOLD R", gearDown(0.045)},
  };
}

std::vector<EffectRow> MalfTestRows() {
  return Same("MALF TEST",
              {{1, "LEFT/"},
               {4, "LEFT/"},
               {7, "LEFT/"},
               {23, "PACK OVERHEAT/"},
               {26, "PACK OVERPRESSURE/"},
               {29, "PACK FAIL/"},
               {67, "RIGHT/"},
               {70, "RIGHT/"},
               {73, "RIGHT/"},
               {111, "LEFT/ENG"},
               {114, "LEFT/"},
               {133, "DESCRIPTION OF MALFUNCTION /AS A LONG TEXT OF 50 C"},
               {136, "AUTO CABIN PRESSURE/CONTROLLER FAIL"},
               {177, "RIGHT/ENG"},
               {180, "RIGHT/"}},
              NoEffectByDesign(
                  "the MALF TEST items show how failure items are laid out; they fail nothing"));
}

std::vector<EffectRow> SessionsRows() {
  auto end = [](UserWalk& w) { PressFirst(w, "END/SESSION"); };
  return {
      {"SESSIONS", 3, "CIRCUITS=/PILOT1", {Offers("CIRCUITS - PILOT1")}, nullptr, end},
      {"SESSIONS", 5, "CIRCUITS=/PILOT2", {Offers("CIRCUITS - PILOT2")}, nullptr, end},
      {"SESSIONS", 7, "ENGINE FAILURE=/PILOT1", {Offers("ENGINE FAILURE - PILOT1")}, nullptr, end},
      {"SESSIONS", 178, "RELOAD FILE", {Offers("CIRCUITS=/PILOT1")}},
      {"SESSIONS", 180, "EDIT FILE", {Edits("sessions.txt")}},
  };
}

// A session under way (CIRCUITS - PILOT1): its start states, each lit
// while chosen, and END/SESSION back to the list.
std::vector<EffectRow> SessionRows() {
  return {
      {"SESSION", 178, "END/SESSION", {Offers("CIRCUITS=/PILOT1")}},
      {"SESSION", 182, "COLD/DARK", {Lit(182)}},
      {"SESSION", 184, "APU/ONLY", {Lit(184), Lit(182, false)}},
      {"SESSION", 186, "ENGINES/RUNNING", {Lit(186), Lit(184, false)}},
      // The walk sets no network folder: the session is not handed over,
      // and the status line says why.
      {"SESSION", 190, "INIT/FMC", {Draws("NO NETWORK FOLDER")}},
  };
}

std::vector<EffectRow> EnvironmentRows() {
  // The weather command word: 3 clears the weather, 2 sets the areas; a
  // set clears first (3). The area's contents (0xC802 on) are the weather
  // writer's, walked with it.
  const std::vector<Effect> weatherArea = {MayWrite(0xC800, 2, 3),
                                           MayWriteWithin(0xC802, 0xCAAF, "the weather area")};
  std::vector<EffectRow> rows = {
      {"ENVIRONMENT", 3, "SET/GMT", {Asks("SETTIME")}},
      {"ENVIRONMENT", 6, "-", {Asks("SETHPA")}},
      {"ENVIRONMENT", 9, "-", {Asks("VISTOPS")}},
      {"ENVIRONMENT", 11, "-", {Asks("VISBOTT")}},
      {"ENVIRONMENT", 25, "SET/DATE", {Asks("SETDATE")}},
      {"ENVIRONMENT", 28, "-", {Asks("SETINHG")}},
      {"ENVIRONMENT", 31, "-", {Asks("VISDIST")}},
      {"ENVIRONMENT", 79, "-", {Asks("GROUNDTEMP")}},
      {"ENVIRONMENT", 77, "-", {Asks("PRECIP")}},
  };
  // The cloud layers (base, top, cover for three layers) and the wind
  // layers (top, direction, speed, gusts for four layers): each asks.
  const std::pair<int, const char*> asks[] = {
      {68, "CLOUD11"}, {69, "CLOUD21"}, {70, "CLOUD31"}, {72, "WIND11"},  {73, "WIND21"},
      {74, "WIND31"},  {75, "WIND41"},  {90, "CLOUD12"}, {91, "CLOUD22"}, {92, "CLOUD32"},
      {94, "WIND12"},  {95, "WIND22"},  {96, "WIND32"},  {97, "WIND42"},  {101, "TEMPVAR"},
      {116, "WIND13"}, {117, "WIND23"}, {118, "WIND33"}, {119, "WIND43"}, {123, "TEMPDEW"}};
  for (const auto& [slot, command] : asks)
    rows.push_back({"ENVIRONMENT", slot, "-", {Asks(command)}});
  // The cells that step their value with each press (shown at once).
  for (int slot : {99, 112, 113, 114, 121})
    rows.push_back({"ENVIRONMENT", slot, "-", {Reads(slot, "1")}});
  Append(rows, Same("ENVIRONMENT",
                    {{134, "-"}, {135, "-"}, {136, "-"}, {156, "-"}, {157, "-"}, {158, "-"}},
                    NoEffectByDesign(kNoAction)));
  Append(
      rows,
      {
          {"ENVIRONMENT", 177, "SET WEATHER", Joined({Writes(0xC800, 2, 2)}, weatherArea)},
          // The values entered and not yet set are dropped (CLR CLOUDS entered
          // zeros first).
          {"ENVIRONMENT",
           179,
           "UNDO CHANGES",
           {Holds("no cloud value waits to be set", [] { return UserWalk::SlotOf("0") < 0; })},
           [](UserWalk& w) { PressFirst(w, "CLR CLOUDS"); }},
          {"ENVIRONMENT", 181, "CLR CLOUDS", {Offers("0")}},
          {"ENVIRONMENT", 183, "CLR WEATHER", Joined({Writes(0xC800, 2, 3)}, weatherArea)},
          {"ENVIRONMENT", 187, "OTHER",
           Joined({Lists("OTHER WEATHER SETTINGS"), Choose("#1"), Writes(0xC800, 2, 2)},
                  weatherArea)},
          {"ENVIRONMENT", 189, "EDIT FILE", {Edits("weather.txt")}},
          // The traffic command, then the new state (on from off).
          {"ENVIRONMENT", 191, "TRAFFIC/TOGGLE", {Writes(0x3110, 2, 1009), Writes(0x3110, 2, 1)}},
          {"ENVIRONMENT", 193, "TRAFFIC/DENSITY", {Asks("SETTRAFFIC")}},
      });
  // The presets: each fills the pending weather and sets it.
  for (const auto& [slot, preset] :
       std::initializer_list<std::pair<int, const char*>>{{199, "/CLEAR/?"},
                                                          {201, "/MORNING FOG/?"},
                                                          {203, "/LOW CLOUD AND RAIN/?"},
                                                          {205, "/THUNDERSTORM/?"},
                                                          {207, "/GUSTY CROSSWIND PRESET/?"}})
    rows.push_back({"ENVIRONMENT", slot, preset, Joined({Writes(0xC800, 2, 2)}, weatherArea)});
  return rows;
}

std::vector<EffectRow> ApproachRows() {
  return {
      {"APPROACH", 3, "REPORT", {Draws("REPORT")}},
      {"APPROACH", 7, "RESET/DATA", {Offers("0")}},
  };
}

// The log in memory is a saved log file of the working folder, read back
// whole, and the logger no longer records.
bool LogIsASavedFile() {
  namespace fs = std::filesystem;
  if (LoggerActive != 0 || LogData.size() < 2) return false;
  for (const auto& f : fs::directory_iterator(fs::current_path())) {
    if (f.path().extension() != ".flg") continue;
    std::ifstream in(f.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t n = bytes.size() / sizeof(LogValues);
    if (n + 1 == LogData.size() &&
        std::memcmp(LogData.data(), bytes.data(), n * sizeof(LogValues)) == 0)
      return true;
  }
  return false;
}

std::vector<EffectRow> LoggerRows() {
  std::vector<EffectRow> rows = {
      {"LOGGER",
       1,
       "RESET DATA",
       {Holds("the graphs start afresh",
              [] { return static_cast<int32_t>(LogData.size()) < gCountBefore; })},
       [](UserWalk& w) {
         w.Ticks(20);
         gCountBefore = static_cast<int32_t>(LogData.size());
       }},
      {"LOGGER",
       3,
       "IAS",
       {Lists("VALUE1"), Choose("TAS"),
        Holds("TAS is logged first", [] { return LogChannel[1] == "TAS"; })}},
  };
  // The other channels: each chooses its value.
  rows.push_back(
      {"LOGGER", 4, "NONE", {Lists("VALUE2"), Choose("ALT"), Holds("ALT is logged second", [] {
                               return LogChannel[2] == "ALT";
                             })}});
  rows.push_back(
      {"LOGGER", 5, "NONE", {Lists("VALUE3"), Choose("VS"), Holds("VS is logged third", [] {
                               return LogChannel[3] == "VS";
                             })}});
  rows.push_back(
      {"LOGGER", 6, "NONE", {Lists("VALUE4"), Choose("AGL"), Holds("AGL is logged fourth", [] {
                               return LogChannel[4] == "AGL";
                             })}});
  rows.push_back(
      {"LOGGER", 7, "NONE", {Lists("VALUE5"), Choose("HDG"), Holds("HDG is logged fifth", [] {
                               return LogChannel[5] == "HDG";
                             })}});
  rows.push_back(
      {"LOGGER", 8, "NONE", {Lists("VALUE6"), Choose("PITCH"), Holds("PITCH is logged sixth", [] {
                               return LogChannel[6] == "PITCH";
                             })}});
  Append(rows, {
                   {"LOGGER",
                    23,
                    "PAUSE",
                    {Offers("START"), Holds("the logger stopped", [] { return LoggerActive == 0; }),
                     ThenPress("START"), Offers("PAUSE"),
                     Holds("the logger records again", [] { return LoggerActive == 1; })}},
                   {"LOGGER",
                    45,
                    "60 SECONDS",
                    {Lists("LOGDATASET"), Choose("30 SECONDS"),
                     Holds("the last 30 s are shown", [] { return LogDataSet == "30 SECONDS"; })}},
                   {"LOGGER", 46, "SAVE LOG", {Draws("LOG SAVED AS")}},
                   // The saved log read back in place of the one recording, which stops.
                   {"LOGGER",
                    68,
                    "LOAD LOG",
                    {Lists("LOADLOG"), Choose("#1"),
                     Holds("the log holds a saved file's samples", LogIsASavedFile)}},
                   // The logger samples once a second from now on (the spacing of the
                   // samples is walked in choices_walk_test.cpp).
                   {"LOGGER",
                    111,
                    "SAMPLE TIME",
                    {Lists("SAMPLE"), Choose("EVERY SECOND"),
                     Holds("one sample a second", [] { return LoggerRate == 1; })}},
                   {"LOGGER", 112, "SAVE CSV LOG", {Draws("LOG SAVED AS")}},
                   {"LOGGER", 133, "VIEW/APPLOG", {Edits(".log")}},
                   {"LOGGER", 155, "VIEW/LOGBOOK", {Edits("logbook.txt")}},
                   {"LOGGER", 177, "VIEW/FLIGHTS", {Edits("flights.txt")}},
               });
  return rows;
}

std::vector<EffectRow> ObjectsRows() {
  auto close = [](UserWalk& w) { PressFirst(w, "CLOSE OBJECT"); };
  return {
      {"OBJECTS", 1, "airfield.txt", {Offers("NUMBER OF OBJECTS 3")}, nullptr, close},
      {"OBJECTS", 2, "hangar.obj", {Offers("CLOSE OBJECT")}, nullptr, close},
  };
}

// A loaded object file: CLOSE OBJECT goes back to the files.
std::vector<EffectRow> ObjectViewRows() {
  return {{"OBJECT VIEW", 2, "CLOSE OBJECT", {Offers("hangar.obj")}}};
}

std::vector<EffectRow> FlightModelRows() {
  // Once the page names the aircraft's file (the model is found some
  // seconds after the link comes up), as a user waits for it.
  return {{"FLIGHT MODEL", 3, "EDIT/AIRCRAFT.CFG", {Edits("aircraft.cfg")}, [](UserWalk& w) {
             for (int t = 0; t < 300 && AircraftCfgPath.empty(); ++t) w.Ticks(1);
           }}};
}

// The value entry FIND (ten characters) as a page: each key adds its
// character to the box; BCK takes the last back, ESC and EXEC end the
// entry (back to the MAP page it came from).
std::vector<EffectRow> ScratchpadRows() {
  std::vector<EffectRow> rows;
  // Each typed character is taken back before the next key, so that the
  // box never fills.
  auto erase = [](UserWalk& w) { w.Key(SDLK_BACKSPACE); };
  const std::pair<int, char> keys[] = {
      {5, '1'},   {8, 'Q'},   {11, 'A'},  {14, 'Z'},  {27, '2'},  {30, 'W'},  {33, 'S'},
      {36, 'X'},  {49, '3'},  {52, 'E'},  {55, 'D'},  {58, 'C'},  {71, '4'},  {74, 'R'},
      {77, 'F'},  {80, 'V'},  {93, '5'},  {96, 'T'},  {99, 'G'},  {102, 'B'}, {115, '6'},
      {118, 'Y'}, {121, 'H'}, {124, 'N'}, {137, '7'}, {140, 'U'}, {143, 'J'}, {146, 'M'},
      {159, '8'}, {162, 'I'}, {165, 'K'}, {168, '.'}, {181, '9'}, {184, 'O'}, {187, 'L'},
      {203, '0'}, {206, 'P'}};
  for (const auto& [slot, c] : keys)
    rows.push_back(
        {"SCRATCHPAD", slot, std::string(1, c) + "/", {Types(std::string(1, c))}, nullptr, erase});
  rows.push_back({"SCRATCHPAD", 149, "ESC /", {Shows("MAP")}});
  rows.push_back({"SCRATCHPAD",
                  171,
                  "BCK /",
                  {Types("A")},
                  [](UserWalk& w) {
                    w.Key(SDLK_a);
                    w.Key(SDLK_b);
                  },
                  erase});
  rows.push_back({"SCRATCHPAD", 193, "EXEC  /", {Shows("MAP")}});
  return rows;
}

// The command bar: the map's layers and settings, the entries and lists;
// over the bare map (the map edition, BAR) and over the main page (the
// instructor edition in full-screen mode, INSTRUCTOR BAR).
std::vector<EffectRow> BarRows(const std::string& bar, bool mapEdition) {
  std::vector<EffectRow> rows = {
      {bar, 1, "ZOOM+", {Changes([] { return Settings.Zoom; })}},
      {bar, 2, "ZOOM-", {Changes([] { return Settings.Zoom; })}},
      {bar, 3, "AIRCR", {Changes([] { return double(Settings.AircraftHeading); })}},
      {bar, 4, "FONT+", {Changes([] { return double(Settings.FontSize); })}},
      {bar, 5, "FONT-", {Changes([] { return double(Settings.FontSize); })}},
      {bar, 6, "NAVID", {Changes([] { return double(Settings.ShowID); })}},
      {bar, 7, "NAMES", {Changes([] { return double(Settings.ShowName); })}},
      {bar, 8, "FREQS", {Changes([] { return double(Settings.ShowFreq); })}},
      {bar, 9, "AIRP", {Changes([] { return double(Settings.ShowAirp); })}},
      {bar, 10, "RWY", {Changes([] { return double(Settings.ShowRwy); })}},
      {bar, 11, "VOR", {Changes([] { return double(Settings.ShowVOR); })}},
      {bar, 12, "NDB", {Changes([] { return double(Settings.ShowNDB); })}},
      {bar, 13, "FIX", {Changes([] { return double(Settings.ShowFIX); })}},
      {bar, 14, "ILS", {Changes([] { return double(Settings.ShowILS); })}},
      {bar,
       15,
       "MAP",
       {NoEffectByDesign("the world outline cannot be hidden unless the world background is on "
                         "(off at first run): every frame switches it back on")}},
      {bar, 16, "ROSE", {Changes([] { return double(Settings.ShowRose); })}},
      {bar, 17, "PLAN", {Changes([] { return double(Settings.PlanMode); })}},
      {bar, 18, "INFO", {Changes([] { return double(Settings.ShowInfo); })}},
      // The heading steering armed towards the picked navaid.
      {bar, 19, "A/P", {Changes([] { return double(SteerArmed); })}},
      {bar, 20, "FIND", {Asks("FIND")}},
  };
  if (mapEdition) {
    rows.push_back({bar, 21, "MENU", {Changes([] { return double(MenuOpen); })}});
    rows.push_back(
        {bar, 22, "PLOT", {Lists("PLOT DISPLAY"), Choose("OFF"), Holds("the plot is off", [] {
                             return !Settings.ShowTrace;
                           })}});
    rows.push_back({bar,
                    23,
                    "MIN",
                    {Holds("the window is minimised", [] { return MainWindowState() == 1; })},
                    nullptr,
                    [](UserWalk& w) {
                      if (MainWindow()) MainWindow()->SetState(plat::WindowState::Normal);
                      w.Ticks(1);
                    }});
    rows.push_back({bar,
                    24,
                    "EXIT",
                    {Lists("SHUTDOWN SIM"), Choose("NO - RETURN TO PROGRAM"),
                     NoEffectByDesign("NO returns to the program")}});
  } else {
    rows.push_back(
        {bar, 21, "PLOT", {Lists("PLOT DISPLAY"), Choose("OFF"), Holds("the plot is off", [] {
                             return !Settings.ShowTrace;
                           })}});
    rows.push_back(
        {bar, 23, "HELP", {Changes([] { return double(HelpOpen); })}, nullptr, [](UserWalk& w) {
           w.Key(SDLK_ESCAPE);
         }});
  }
  return rows;
}

// A menu row pressed a second time, to switch its setting back.
template <int Row>
void PressAgain(UserWalk& walk) {
  if (!MenuOpen) walk.Key(SDLK_ESCAPE);
  EXPECT_TRUE(walk.PressMenuRow(Row));
}

// The options menu: its switches (each pressed again after its check),
// its submenu and entries. The instructor edition's menu has rows 31 to 42
// and DISABLE CROSSHAIR beside the map edition's.
// The land of the last frame: pixels of the filled world shapes' grey
// (0.5, 0.5, 0.5, read back as 127 or 128 on each channel) in the window.
int LandPixels() {
  if (MainWindow()) MainWindow()->MakeCurrent();
  const int w = ClientWidth, h = ClientHeight;
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  int n = 0;
  for (size_t k = 0; k + 2 < rgb.size(); k += 3)
    if (rgb[k] >= 126 && rgb[k] <= 129 && rgb[k + 1] >= 126 && rgb[k + 1] <= 129 &&
        rgb[k + 2] >= 126 && rgb[k + 2] <= 129)
      ++n;
  return n;
}

// The states a user meets beside the first run, each its own way to the
// page (tests/program/effect_walk_test.cpp): cells that only show there.
std::vector<EffectRow> StateRows() {
  return {
      // AllowEdit on: the definition files open in the editor (the failure
      // pages come from the type's ATA tables, written to ata.txt).
      {"FAIL EDIT", 173, "EDIT FILE", {Edits("ata.txt")}},
      {"CONTROL EDIT", 173, "EDIT FILE", {Edits("control.txt")}},
      // A four-engine aircraft: engines 3 and 4 start and stop as 1 and 2
      // do (their blocks 0x98 bytes on from engine 2's).
      {"CONTROL FOUR ENGINES", 111, "ENG3/START", {Writes(0x09C0, 2, 0), Writes(0x09C2, 2, 1)}},
      {"CONTROL FOUR ENGINES", 115, "ENG3/STOP", {Writes(0x09C0, 2, 0), Writes(0x09C2, 2, 0)}},
      {"CONTROL FOUR ENGINES", 133, "ENG4/START", {Writes(0x0A58, 2, 0), Writes(0x0A5A, 2, 1)}},
      {"CONTROL FOUR ENGINES", 137, "ENG4/STOP", {Writes(0x0A58, 2, 0), Writes(0x0A5A, 2, 0)}},
      // The shipped 70 ENGINES chapter holds more failures than the page
      // shows: MOVE DOWN shows the next line of sub-chapters first, and
      // MOVE UP, offered only then, the first line again.
      {"FAIL LONG CHAPTER",
       191,
       "MOVE DOWN",
       {Reads(1, "NO FUEL FLOW AT START=/"), Offers("MOVE UP"), ThenPress("MOVE UP"),
        Reads(1, "ENGINE FAILURE=/")}},
      // With the world shapes the build makes, the land is drawn filled
      // over the map's background (the aircraft stands over land) and no
      // longer when switched off again.
      {"MAP MENU WORLD",
       26,
       "WORLD BACKGROUND",
       {Changes([] { return double(BackGroundWorld); }),
        Holds("the land's fill comes or goes on the map",
              [] {
                const int now = LandPixels();
                return std::abs(now - gCountBefore) > 1000;
              })},
       [](UserWalk&) { gCountBefore = LandPixels(); },
       PressAgain<26>},
  };
}

std::vector<EffectRow> MenuRows(const std::string& menu, bool instructor) {
  std::vector<EffectRow> rows = {
      {menu,
       1,
       "SHOW COMMAND BAR",
       {Changes([] { return double(CommandView); })},
       nullptr,
       PressAgain<1>},
      {menu,
       2,
       "AUTOHIDE COMMAND BAR",
       {Changes([] { return double(AutohideCommand); })},
       nullptr,
       PressAgain<2>},
      {menu,
       4,
       "DISABLE TCAS",
       {Changes([] { return double(DisableTCAS); })},
       nullptr,
       PressAgain<4>},
      {menu,
       5,
       "DISABLE TCAS CALLSIGNS",
       {Changes([] { return double(DisableTCASCallSigns); })},
       nullptr,
       PressAgain<5>},
      {menu,
       6,
       "DISABLE TITLEBAR",
       {Changes([] { return double(Settings.TitleHide); })},
       nullptr,
       PressAgain<6>},
      {menu, 7, "LINE SMOOTHING", {Changes([] { return double(Settings.FontSmooth); })}},
      {menu,
       8,
       "FULL SCREEN MAP",
       {Changes([] { return double(FullScreenMode); })},
       nullptr,
       PressAgain<8>},
      {menu,
       10,
       "CHECK FS FLIGHTPLANS",
       {Changes([] { return double(FSPlansCheck); })},
       nullptr,
       PressAgain<10>},
      {menu,
       11,
       ">NAVAID RANGE",
       {Holds("the NAVAID RANGE submenu", [] { return MenuName == "NAVAID RANGE"; }),
        ThenPress("400 NM"), Holds("400 NM chosen", [] { return Settings.NavaidRange == 400; })}},
      {menu, 12, ">MIN RWY LENGTH", {Asks("MINRWYLEN")}},
      {menu, 14, ">ATC AIRPORT", {Asks("REFAIRP")}},
      {menu,
       15,
       "(    )",
       {NoEffectByDesign("the reference airport's code, shown; " + std::string(kNoAction))}},
      {menu,
       16,
       "SHOW AIRCRAFT AS TARGET",
       {Changes([] { return double(Settings.AircraftTarget); })},
       nullptr,
       PressAgain<16>},
      {menu,
       17,
       "SHOW AIRCRAFT SYMBOL",
       {Changes([] { return double(AircraftSymbol); })},
       nullptr,
       PressAgain<17>},
      {menu,
       18,
       "SHOW AIRPORT CIRCLE",
       {Changes([] { return double(Settings.AirportCircle); })},
       nullptr,
       PressAgain<18>},
      {menu,
       20,
       "FORCE BLACK BACKGROUND",
       {Changes([] { return double(InstBlack); })},
       nullptr,
       PressAgain<20>},
      {menu,
       23,
       "GREEN BACKGROUND",
       {Changes([] { return double(Settings.BackGroundGreen); })},
       nullptr,
       PressAgain<23>},
      {menu,
       24,
       "WHITE BACKGROUND",
       {Changes([] { return double(BackGroundWhite); })},
       nullptr,
       PressAgain<24>},
      {menu,
       25,
       "BLUE BACKGROUND",
       {Changes([] { return double(BackGroundBlue); })},
       nullptr,
       PressAgain<25>},
      {menu,
       27,
       "SHOW ALT CAPTURE POINT",
       {Changes([] { return double(Settings.AltCapturePoint); })},
       nullptr,
       PressAgain<27>},
      {menu,
       28,
       "SMOOTH LAT/LON",
       {Changes([] { return double(SmoothLatLon); })},
       nullptr,
       PressAgain<28>},
      {menu,
       29,
       "SMOOTH ZOOM",
       {Changes([] { return double(SmoothZoom); })},
       nullptr,
       PressAgain<29>},
      {menu,
       30,
       "SET FS FREQ (CLICK)",
       {Changes([] { return double(AllowSetFrq); })},
       nullptr,
       PressAgain<30>},
  };
  if (!instructor) return rows;
  Append(rows, {
                   {menu,
                    19,
                    "DISABLE CROSSHAIR",
                    {Changes([] { return double(DisableCrosshair); })},
                    nullptr,
                    PressAgain<19>},
                   {menu,
                    31,
                    "REPOSITION SETS FLIGHT FREEZE",
                    {Changes([] { return double(ForceFlightFreeze); })},
                    nullptr,
                    PressAgain<31>},
                   {menu,
                    32,
                    "3D BUTTONS",
                    {Changes([] { return double(ThreeDButton); })},
                    nullptr,
                    PressAgain<32>},
                   {menu,
                    33,
                    "LARGE INSTRUCTOR COMMAND BAR",
                    {Changes([] { return CommandbarFactor; })},
                    nullptr,
                    PressAgain<33>},
                   {menu,
                    34,
                    "HIDE INSTRUCTOR COMMAND BAR",
                    {Changes([] { return double(HideInstructorCommand); })},
                    nullptr,
                    PressAgain<34>},
                   {menu,
                    35,
                    "SCRATCHPAD FULL",
                    {Changes([] { return double(ScratchPadFull); })},
                    nullptr,
                    PressAgain<35>},
                   {menu,
                    36,
                    "SHOW OFFSETS",
                    {Changes([] { return double(ShowOffsets); })},
                    nullptr,
                    PressAgain<36>},
                   {menu,
                    37,
                    "CONFIRM REPOSITION",
                    {Changes([] { return double(ConfirmReposition); })},
                    nullptr,
                    PressAgain<37>},
                   {menu,
                    38,
                    "DISABLE EXIT",
                    {Changes([] { return double(DisableExit); })},
                    nullptr,
                    PressAgain<38>},
                   {menu,
                    39,
                    "DISABLE MENU",
                    {Changes([] { return double(DisableMenu); })},
                    nullptr,
                    PressAgain<39>},
                   {menu,
                    40,
                    "DISABLE SIMRATE",
                    {Changes([] { return double(DisableSimRate); })},
                    nullptr,
                    PressAgain<40>},
                   {menu,
                    41,
                    "DISABLE VIEW",
                    {Changes([] { return double(DisableView); })},
                    nullptr,
                    PressAgain<41>},
                   {menu, 42, "EXIT MENU", {Changes([] { return double(MenuOpen); })}},
               });
  return rows;
}

// The radio scanner (INSTRUMENTS, AUTOMATIC SCAN): the only page whose
// press tunes the radios, as the scanner steps NAV1 and NAV2 through their
// bands.
std::vector<EffectRow> ScanRows() {
  const char* readout = "the frequency the scanner tries, shown; no action is defined for it";
  return {
      {"SCAN", 1, "110.00", {NoEffectByDesign(readout)}},
      {"SCAN", 2, "115.00", {NoEffectByDesign(readout)}},
      // NAV1 and NAV2 stepped through the band (the radios refreshed);
      // STOP SCAN ends it.
      {"SCAN",
       15,
       "START SCAN",
       {WritesWhere(0x0350, 2, "a NAV frequency", NavFrequency),
        WritesWhere(0x0352, 2, "a NAV frequency", NavFrequency), Writes(0x0388, 2, 1023),
        Offers("STOP SCAN"), ThenPress("STOP SCAN"), Offers("START SCAN")}},
      {"SCAN",
       18,
       "SCAN RESET",
       {Holds("the list of stations found starts afresh",
              [] {
                for (const std::string& e : ScanList)
                  if (!e.empty()) return false;
                return true;
              })}},
  };
}

}  // namespace

const std::vector<EffectRow>& EffectTable() {
  static const std::vector<EffectRow> rows = [] {
    std::vector<EffectRow> all;
    for (auto pageRows : {MainRows,
                          LoadFuelRows,
                          PayloadRows,
                          MapRows,
                          ViewRows,
                          FailRows,
                          FailChapterRows,
                          ControlRows,
                          ControlFuelRows,
                          ControlElectricsRows,
                          ControlDisplaysRows,
                          DisplaysRows,
                          FlightControlsRows,
                          ConflictRows,
                          SlewRows,
                          VPathRows,
                          AttitudeRows,
                          InstrumentsRows,
                          ScanRows,
                          PositionRows,
                          MalfTestRows,
                          SessionsRows,
                          SessionRows,
                          EnvironmentRows,
                          ApproachRows,
                          LoggerRows,
                          ObjectsRows,
                          ObjectViewRows,
                          FlightModelRows,
                          ScratchpadRows})
      Append(all, pageRows());
    Append(all, BarRows("BAR", true));
    Append(all, BarRows("INSTRUCTOR BAR", false));
    Append(all, MenuRows("MENU", true));
    Append(all, MenuRows("MAP MENU", false));
    Append(all, StateRows());
    return all;
  }();
  return rows;
}

}  // namespace vt_test
