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

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include "app/core/approach_state.h"
#include "app/core/radio_state.h"
#include "app/core/flight_logger_state.h"
#include "app/core/hold_state.h"
#include "app/core/map_frame_state.h"
#include "app/core/reference_airport_state.h"
#include "app/core/settings_state.h"
#include "app/core/sim_control_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/dialog_state.h"
#include "app/gfx/dxf_state.h"
#include "app/gfx/fixed_pages_state.h"
#include "app/gfx/map_layer_state.h"
#include "app/gfx/menu_state.h"
#include "app/gfx/overlay_state.h"
#include "app/gfx/plot_trace_state.h"
#include "app/gfx/view3d_state.h"
#include "app/instructor/menu_ops/menu_ops_state.h"
#include "app/instructor/selection/selection_state.h"
#include "app/map/route_state.h"
#include "app/navdata/navdata_state.h"
#include "app/program/main_window.h"
#include "app/ui/control_page_state.h"
#include "app/ui/list_choice_state.h"
#include "app/ui/reference_state.h"
#include "app/ui/reposition_state.h"
#include "app/ui/steering_state.h"
#include "platform/clock.h"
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

// The walk of the row under way, for checks that read the stand-in.
UserWalk* gWalk = nullptr;
void Walked(UserWalk& w) {
  gWalk = &w;
}

// A check's result, its message kept for the walk's report.
bool Explained(const ::testing::AssertionResult& r) {
  if (!r) HoldsWhy() = r.message();
  return static_cast<bool>(r);
}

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

// A write the cycle repeats while the state lasts.
Effect Repeating(Effect e) {
  e.repeats = true;
  return e;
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
// (before the threshold) and to the right of its inbound course, the
// heading (degrees from the runway's, within half a degree) and the
// altitude in feet (within 1.5 ft; on the ground the runway's elevation).
std::function<bool(const std::vector<uint8_t>&)> PlacedAt(size_t from, double outNm, double rightNm,
                                                          double headingOff, double altFt) {
  return [=](const std::vector<uint8_t>& b) {
    if (b.size() < from + 36) return false;
    const double lat = Fixed(b, from) * 45.0 / 5000875.0;
    const double lon = Fixed(b, from + 8) * 90.0 / 1073741824.0;
    const double feet = Fixed(b, from + 16) / 0.304785135876431;
    const double heading = At<uint32_t>(b, from + 32) * 360.0 / 4294967296.0;
    const double north = (lat - RefLat) * 60,
                 east = (lon - RefLon) * 60 * std::cos(RefLat * M_PI / 180);
    const double h = RefHdg * M_PI / 180;
    const double out = -(north * std::cos(h) + east * std::sin(h));
    const double right = -north * std::sin(h) + east * std::cos(h);
    return std::fabs(out - outNm) < 0.02 && std::fabs(right - rightNm) < 0.02 &&
           std::fabs(std::remainder(heading - RefHdg - headingOff, 360.0)) < 0.5 &&
           std::fabs(feet - altFt) < 1.5;
  };
}
// A position block at the given place (degrees) and altitude (feet).
std::function<bool(const std::vector<uint8_t>&)> PlacedAtDegrees(size_t from, double lat,
                                                                 double lon, double altFt) {
  return [=](const std::vector<uint8_t>& b) {
    return b.size() >= from + 36 && std::fabs(Fixed(b, from) * 45.0 / 5000875.0 - lat) < 1e-4 &&
           std::fabs(Fixed(b, from + 8) * 90.0 / 1073741824.0 - lon) < 1e-4 &&
           std::fabs(Fixed(b, from + 16) / 0.304785135876431 - altFt) < 1.5;
  };
}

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
// Written back each cycle while the simulator burns fuel from them: the
// level as it was at the press (within what a few seconds burn, 0.5 % of
// a full tank).
std::vector<Effect> TanksHeld() {
  std::vector<Effect> out;
  for (uint32_t o : kTankLevels)
    out.push_back(Repeating(WritesWhere(o, 4, "the tank's level as it was",
                                        [o](const std::vector<uint8_t>& b) {
                                          return std::fabs(double(At<uint32_t>(b, 0)) -
                                                           At<uint32_t>(gTanks[o], 0)) <
                                                 0.005 * 128 * 65536;
                                        })));
  return out;
}

// The conflict target's record (identifier 12, its place 12 NM ahead of
// the aircraft flying north: 0.2 degrees of latitude north of it, on its
// longitude, within 1e-4 degrees, so that a target behind, beside or at
// 12 km shows; the heading of a target flying head-on, its call sign),
// with the speed and vertical speed given; sent every 2 s while the target
// is armed.
// The aircraft's place (degrees) and true altitude (feet) at the stand-in
// when the target started: a level target flies at it.
double gAircraftFeet = 0, gAircraftLat = 0, gAircraftLon = 0;
std::vector<Effect> TrafficRecord(int64_t knots, int64_t fpm) {
  auto at = [](const double* deg, double plus) {
    return [deg, plus](const std::vector<uint8_t>& b) {
      return std::fabs(At<float>(b, 0) - (*deg + plus)) < 1e-4;
    };
  };
  std::vector<Effect> out = {
      Writes(0x1F80, 4, 12),
      WritesWhere(0x1F84, 4, "the latitude 12 NM north of the aircraft's",
                  at(&gAircraftLat, 12.0 / 60)),
      WritesWhere(0x1F88, 4, "the aircraft's longitude", at(&gAircraftLon, 0)),
      WritesWhere(0x1F8C, 4, "the aircraft's altitude (a level target)",
                  [](const std::vector<uint8_t>& b) {
                    return std::fabs(At<float>(b, 0) - gAircraftFeet) < 1;
                  }),
      Writes(0x1F90, 2, 0x8000),
      Writes(0x1F92, 2, knots),
      Writes(0x1F94, 2, fpm),
      WritesWhere(0x1F96, 8, "the call sign SIERRA6", [](const std::vector<uint8_t>& b) {
        return b == std::vector<uint8_t>{'S', 'I', 'E', 'R', 'R', 'A', '6', 0};
      })};
  for (Effect& e : out) e.repeats = true;
  return out;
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
// A cell of the page shown whose label starts with text.
bool CellStarts(const std::string& text) {
  for (int s = 0; s < kPageSlots; ++s)
    if (UserWalk::Label(PageSlot[s]).rfind(text, 0) == 0) return true;
  return false;
}

// Why a cell has no action: a readout or a caption drawn as a button.
const char* const kNoAction = "no action is defined for it";
const char* const kReadOut = "a read-out of the control file's variable, no switch";

// ---- the walk's world --------------------------------------------------------

// The airport VTWK beside the aircraft (47 N, 8 E): one runway 03/21 of
// 9000 ft at 1400 ft, its threshold 03 the runway end nearest the
// aircraft (so the reference runway), an ILS on 03 (the localiser at the
// far end), around it a VOR of each side, an NDB and a fix apart from each
// other, so that the map draws each layer at a place of its own.
constexpr double kThreshold03Lat = 46.99, kThreshold03Lon = 8.03;
constexpr double kThreshold21Lat = 47.010466, kThreshold21Lon = 8.050239;
constexpr double kRunwayLat = (kThreshold03Lat + kThreshold21Lat) / 2,
                 kRunwayLon = (kThreshold03Lon + kThreshold21Lon) / 2;
constexpr double kRunwayHdg = 34, kRunwayElevation = 1400;
constexpr double kVorLat = 47.0, kVorLon = 7.96;
constexpr double kNdbLat = 46.975, kNdbLon = 7.985;
constexpr double kFixLat = 47.025, kFixLon = 7.985;

NavaidRecord Record(const char* kind, const char* name, const char* ident, double lat, double lon,
                    float freq = 0, double heading = 0, float value1 = 0, float value2 = 0) {
  NavaidRecord r;
  r.Kind.Set(kind);
  r.Name.Set(name);
  r.Ident.Set(ident);
  r.Lat = lat;
  r.Lon = lon;
  r.Freq = freq;
  r.Heading = heading;
  r.Value1 = value1;
  r.Value2 = value2;
  return r;
}

// The colours the map draws its layers in on the instructor's background.
constexpr Rgb kVorColour{0.4f, 1, 0.4f}, kNdbColour{0.4f, 0.8f, 1}, kFixColour{1, 1, 0.4f};
constexpr Rgb kIlsColour{1, 0.4f, 0.4f}, kAirportColour{1, 1, 1}, kRunwayColour{0.8f, 0.8f, 0.8f};
constexpr Rgb kRoseColour{1, 1, 1};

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
  // The simulator's holds: each press keeps its own hold besides those
  // kept before it (the rows build on each other) and the next cycle
  // writes the hold it leaves in full, once: the flight freeze (0x3541,
  // 0xFF on), slew (0x05DC 1, the control byte 0x310B 0x3F) or not (0 and
  // 0), the pause words (0x0262, 0x0264: 1 paused). The button shows it.
  auto hold = [](bool slew, bool paused) {
    return std::vector<Effect>{Writes(0x3541, 1, 0xFF), Writes(0x05DC, 2, slew ? 1 : 0),
                               Writes(0x310B, 1, slew ? 0x3F : 0), Writes(0x0262, 2, paused),
                               Writes(0x0264, 2, paused)};
  };
  Append(rows,
         {
             {"MAIN", 151, "FLT/FREEZE", Joined({Lit(151)}, hold(false, false))},
             // The rate chosen is written; the next row's preparation puts it back.
             {"MAIN",
              155,
              "SIMULATION/RATE",
              {Lists("SIMULATION RATE"), Choose("SIM RATE 2 X"), Writes(0x0C1A, 2, 512)}},
             {"MAIN", 173, "FREEZE", Joined({Lit(173), Kept(Lit(151))}, hold(false, true))},
             // Full-screen mode (the first-run setting): the question of a
             // simulator shutdown; NO leaves everything as it was.
             {"MAIN",
              177,
              "EXIT",
              {Lists("SHUTDOWN SIM"), Choose("NO - RETURN TO PROGRAM"),
               NoEffectByDesign("NO returns to the program")}},
             {"MAIN",
              195,
              "SLEW/MODE",
              Joined({Lit(195), Kept(Lit(173)), Kept(Lit(151))}, hold(true, true))},
         });
  return rows;
}

// The fuel on board at the stand-in, in pounds: each tank's level (100 %
// = 128 x 65536) of its capacity (gallons, 4 bytes after the level) at
// the fuel's weight (0x0AF4, pounds per gallon x 256).
double FuelOnBoardLb() {
  double lb = 0;
  const double perGallon = At<uint16_t>(gWalk->sim().Read(0x0AF4, 2), 0) / 256.0;
  for (uint32_t o : {0x0B74u, 0x0B7Cu, 0x0B84u, 0x0B8Cu, 0x0B94u, 0x0B9Cu, 0x0BA4u, 0x1244u,
                     0x124Cu, 0x1254u, 0x125Cu}) {
    const std::vector<uint8_t> b = gWalk->sim().Read(o, 8);
    lb += At<uint32_t>(b, 0) / (128.0 * 65536.0) * At<uint32_t>(b, 4) * perGallon;
  }
  return lb;
}
// The tanks' levels as a fill writes them (the fuel on board is read back
// at the stand-in).
std::vector<Effect> TankLevelsWritten() {
  return {MayWriteWithin(0x0B74, 0x0BA7, "a tank's level"),
          MayWriteWithin(0x1244, 0x125F, "a tank's level")};
}
// A text typed into the open entry (digits, "-", "." and letters) and
// taken with Enter.
std::vector<Effect> Typed(const std::string& text) {
  std::vector<Effect> out;
  for (char c : text)
    out.push_back(ThenKey(c == '-'   ? SDLK_MINUS
                          : c == '.' ? SDLK_PERIOD
                          : c >= 'A' && c <= 'Z' ? SDLK_a + (c - 'A')
                                                 : SDLK_0 + (c - '0')));
  out.push_back(ThenKey(SDLK_RETURN));
  return out;
}
// A value entry completed: it opens (its command), the text is typed and
// taken, and what the value did is checked where it lands.
std::vector<Effect> Entered(const std::string& command, const std::string& text,
                            const std::vector<Effect>& lands) {
  return Joined(Joined({Asks(command)}, Typed(text)), lands);
}
// An entry of the page (its cell) typed again, with a value that puts
// things back for the rows after.
void TypeInto(UserWalk& w, int slot, const std::string& text) {
  EXPECT_TRUE(w.PressPageSlot(slot));
  for (const Effect& e : Typed(text)) w.Key(static_cast<SDL_Keycode>(*e.value));
  w.Ticks(3);
}

std::vector<EffectRow> LoadFuelRows() {
  return {
      {"LOAD/FUEL", 2, "NONE", {Lists("TANK SELECTOR"), Choose("LEFT"), Writes(0x0AF8, 2, 2)}},
      // The total typed in pounds, then (the weights switched to kg) in
      // kilograms: the tanks at the stand-in hold it (1000 lb; 600 kg =
      // 1322.8 lb, at 0.4536 kg a pound), the page back in pounds after.
      {"LOAD/FUEL", 104, "FILL/TOTAL",
       Joined(Joined(Joined(Joined({Asks("TOTAL")}, Typed("1000")),
                            {Holds("the tanks hold 1000 lb",
                                   [] { return std::fabs(FuelOnBoardLb() - 1000) < 3; }),
                             ThenPress("WEIGHT LB"), Offers("WEIGHT KG"), ThenPress("FILL/TOTAL"),
                             Asks("TOTAL")}),
                     Typed("600")),
              Joined({Holds("the tanks hold 600 kg (1322.8 lb)",
                            [] { return std::fabs(FuelOnBoardLb() - 600 / 0.4536) < 3; }),
                      ThenPress("WEIGHT KG"), Offers("WEIGHT LB")},
                     TankLevelsWritten())),
       Walked},
      // The truck's rate typed in pounds a minute (shown in the page's
      // unit, the fraction cut: 500 lb, 226 kg), then in kilograms (200 kg = 441 lb a
      // minute, as kept); the page back in pounds and the fill immediate
      // again after.
      {"LOAD/FUEL", 106, "FILL/RATE",
       Joined(Joined(Entered("FILLRATE", "500",
                             {Holds("the rate is 500 lb a minute", [] { return FillRate == 500; }),
                              Reads(39, "500"), ThenPress("WEIGHT LB"), Reads(39, "226"),
                              ThenPress("FILL/RATE")}),
                     Entered("FILLRATE", "200",
                             {Holds("the rate is 441 lb a minute", [] { return FillRate == 441; }),
                              Reads(39, "200"), ThenPress("WEIGHT KG")})),
              {Reads(39, "441")}),
       nullptr, [](UserWalk& w) { TypeInto(w, 106, "0"); }},
      // The payload's view and back to the tanks.
      {"LOAD/FUEL",
       112,
       "LOAD PAGE",
       {Offers("CURRENT PASSENGER AND CARGO LOAD (LBS)"), ThenPress("FUEL PAGE"),
        Offers("FUEL TANKS")}},
      {"LOAD/FUEL",
       113,
       "WEIGHT LB",
       {Offers("WEIGHT KG")},
       nullptr,
       [](UserWalk& w) { PressFirst(w, "WEIGHT KG"); }},
      // The tanks are held at their levels: written back, the cell lit;
      // the second press lets them go.
      {"LOAD/FUEL", 126, "FUEL/FREEZE",
       Joined(Joined({Lit(126)}, TanksHeld()), {ThenPress("FUEL/FREEZE"), Lit(126, false)}),
       TakeTankLevels},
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
       {Offers("FUEL TANKS"), ThenPress("LOAD PAGE"),
        Offers("CURRENT PASSENGER AND CARGO LOAD (LBS)")}},
      {"PAYLOAD",
       113,
       "WEIGHT LB",
       {Offers("CURRENT PASSENGER AND CARGO LOAD (KGS)")},
       nullptr,
       [](UserWalk& w) { PressFirst(w, "WEIGHT KG"); }},
      {"PAYLOAD", 126, "FUEL/FREEZE",
       Joined(Joined({Lit(126)}, TanksHeld()), {ThenPress("FUEL/FREEZE"), Lit(126, false)}),
       TakeTankLevels},
  };
}

// A switch of a page (or the bar, "BAR:" before its caption): the first
// press leaves the setting at first (1 on, 0 off) with its own cell lit
// while on, the second press (its label again) the setting back and the
// cell the other way; drawn: what the map draws by it after each press
// (the state shown), none when null.
using DrawnBy = std::vector<Effect> (*)(bool shown, bool back);
std::vector<Effect> Switch(int slot, const std::string& label, double (*setting)(), bool first,
                           DrawnBy drawn = nullptr) {
  std::vector<Effect> out = {Changes(setting, first ? 1 : 0), Lit(slot, first)};
  if (drawn) out = Joined(out, drawn(first, false));
  out.push_back(ThenPress(label));
  out.push_back(Changes(setting, first ? 0 : 1));
  out.push_back(Lit(slot, !first));
  if (drawn) out = Joined(out, drawn(!first, true));
  return out;
}

// The layers as the map draws them: each kind's symbol where its record
// stands; the labels beside the VOR (drawn otherwise than before the row,
// and as before again after the second press).
std::vector<Effect> AirportDrawn(bool shown, bool) {
  return {Layer("the airport's symbol", kAirportColour, kRunwayLat, kRunwayLon, shown)};
}
std::vector<Effect> RunwayDrawn(bool shown, bool) {
  // The outline's corners lie 14 px from its middle.
  Effect e = Layer("the runway's outline", kRunwayColour, kRunwayLat, kRunwayLon, shown);
  e.radius = 16;
  return {e};
}
std::vector<Effect> VorDrawn(bool shown, bool) {
  return {Layer("the VOR's symbol", kVorColour, kVorLat, kVorLon, shown)};
}
std::vector<Effect> NdbDrawn(bool shown, bool) {
  return {Layer("the NDB's symbol", kNdbColour, kNdbLat, kNdbLon, shown)};
}
std::vector<Effect> FixDrawn(bool shown, bool) {
  return {Layer("the fix's symbol", kFixColour, kFixLat, kFixLon, shown)};
}
std::vector<Effect> IlsDrawn(bool shown, bool) {
  return {Layer("the ILS's feather", kIlsColour, kThreshold21Lat, kThreshold21Lon, shown)};
}
std::vector<Effect> VorLabels(bool, bool back) {
  return {Labels("the VOR's labels", kVorColour, kVorLat, kVorLon, !back)};
}
// The compass rose around the aircraft (standing at 47 N, 8 E).
std::vector<Effect> RoseDrawn(bool, bool back) {
  Effect e = Labels("the compass rose", kRoseColour, 47, 8, !back);
  e.radius = 400;
  return {e};
}

// The settings the map's rows name.
using Setting = double (*)();
constexpr Setting ShowAirp = [] { return double(Settings.ShowAirp); };
constexpr Setting ShowInfo = [] { return double(Settings.ShowInfo); };
constexpr Setting ShowName = [] { return double(Settings.ShowName); };
constexpr Setting ShowID = [] { return double(Settings.ShowID); };
constexpr Setting ShowFreq = [] { return double(Settings.ShowFreq); };
constexpr Setting ShowRwy = [] { return double(Settings.ShowRwy); };
constexpr Setting ShowVOR = [] { return double(Settings.ShowVOR); };
constexpr Setting ShowILS = [] { return double(Settings.ShowILS); };
constexpr Setting ShowNDB = [] { return double(Settings.ShowNDB); };
constexpr Setting ShowFIX = [] { return double(Settings.ShowFIX); };
constexpr Setting ShowRose = [] { return double(Settings.ShowRose); };
constexpr Setting PlanMode = [] { return double(Settings.PlanMode); };
constexpr Setting ShowTrace = [] { return double(Settings.ShowTrace); };
constexpr Setting AircraftHeading = [] { return double(Settings.AircraftHeading); };
constexpr Setting Zoom = [] { return Settings.Zoom; };
constexpr Setting FontSize = [] { return double(Settings.FontSize); };

// What the first run shows (the edition's settings file): VORs, airports
// and ILS with idents and frequencies; runways, NDBs, fixes and names off;
// north up at a zoom of -40 and a font size of 0.9.
std::vector<EffectRow> MapRows() {
  auto sw = [](int slot, const char* label, double (*setting)(), bool first,
               DrawnBy drawn = nullptr) {
    return EffectRow{"MAP", slot, label, Switch(slot, label, setting, first, drawn)};
  };
  return {
      sw(1, "AIRPORTS", ShowAirp, false, AirportDrawn),
      sw(2, "INFO", ShowInfo, false),
      sw(4, "NAME", ShowName, true, VorLabels),
      sw(6, "ID", ShowID, false, VorLabels),
      sw(8, "FREQ", ShowFreq, false, VorLabels),
      sw(
          10, "MEASURE", [] { return double(MeasureActive); }, true),
      sw(
          12, "REF AIRP", [] { return double(RefAirportShown); }, true),
      sw(
          14, "TAXIWAYS", [] { return double(TaxiwaysShown); }, true),
      sw(
          16, "ATC RINGS", [] { return double(Settings.AirportCircle); }, true),
      // Select mode at start: the button offers pan mode (what a left press
      // on the map then does is walked in map_pointer_walk_test.cpp); back
      // to select mode for the rows after.
      {"MAP",
       18,
       "PAN MODE",
       {Offers("SELECT MODE"), ThenPress("SELECT MODE"), Offers("PAN MODE")}},
      sw(23, "RUNWAYS", ShowRwy, true, RunwayDrawn),
      // The airport typed: its first runway end (03) the reference runway
      // (21 chosen before).
      {"MAP", 34, "REF APT/SELECT",
       Joined({Lists("REFERENCE AIRPORT"), Choose("TYPE AN AIRPORT")},
              Entered("SELREFAIRP", "VTWK",
                      {Holds("the reference runway is VTWK 03", [] {
                        return RefAirport == "VTWK" && RefRunway == "03";
                      })})),
       [](UserWalk& w) {
         PressFirst(w, "REF RWY/SELECT");
         EXPECT_TRUE(w.ChooseOption("VTWK RWY 21 "));
       }},
      // The reference airport's runways, the one chosen (03) among them.
      {"MAP",
       36,
       "REF RWY/SELECT",
       {Lists("REFERENCE RUNWAY"), Choose("VTWK RWY 21 "),
        Holds("the reference runway is 21", [] { return RefRunway == "21"; })},
       nullptr,
       [](UserWalk& w) {
         PressFirst(w, "REF RWY/SELECT");
         EXPECT_TRUE(w.ChooseOption("VTWK RWY 03 "));
       }},
      // The walk's airport has no gates: the list's title says so.
      {"MAP",
       38,
       "GATE/SELECT",
       {Lists("NO GATES"), Holds("no gate is offered", NoOptions), Choose("ESC - CANCEL"),
        Holds("the list closed", ListClosed)}},
      // The plan's path on the simulator's computer, written for it to load.
      // Byte by byte, then zeros to the end of its area (0x3FFD), the whole
      // area twice; 0x3F00 cleared.
      // The second of the two plans.
      {"MAP", 40, "LOAD/FS PLAN",
       Joined(Joined({Lists("LOADLESS"), Choose("#2"), Writes(0x3F00, 2, 0),
                      MayWriteWithin(0x3F04 + 26, 0x3FFD, "zeros after the path", 0)},
                     TextAt(0x3F04, "\\\\SIMPC\\fsplans\\second.pln")),
              TextAt(0x3F04, "\\\\SIMPC\\fsplans\\second.pln"))},
      sw(45, "VOR", ShowVOR, false, VorDrawn),
      sw(67, "ILS", ShowILS, false, IlsDrawn),
      sw(89, "NDB", ShowNDB, true, NdbDrawn),
      sw(111, "FIXES", ShowFIX, true, FixDrawn),
      {"MAP",
       133,
       "AIRWAYS",
       {NoEffectByDesign("the map draws no airways: the button has nothing to switch")}},
      // The cell is lit while traffic is shown (DisableTCAS off).
      {"MAP", 155, "TRAFFIC",
       Switch(
           155, "TRAFFIC", [] { return double(!DisableTCAS); }, false)},
      // A name typed: the records holding it offered in the FIND menu.
      {"MAP", 177, "FIND",
       Entered("FIND", "NOR", {Holds("the VOR NOR is offered", [] {
                 return MenuOpen && MenuName == "FIND" && FindList[1].rfind("VOR NOR", 0) == 0;
               })})},
      // A tenth nearer (0.9 times the zoom), then back out.
      {"MAP", 178, "ZOOM IN", {Changes(Zoom, -36)}},
      {"MAP", 180, "ZOOM OUT", {Changes(Zoom, -40)}},
      {"MAP", 182, "FONT +", {Changes(FontSize, 1.0)}},
      {"MAP", 184, "FONT -", {Changes(FontSize, 0.9)}},
      sw(186, "ROSE", ShowRose, false, RoseDrawn),
      sw(188, "FLIGHTPLAN", PlanMode, false),
      sw(190, "PLOT", ShowTrace, false),
      // NORTH UP switches heading-up on and off (its cell is not lit by it).
      {"MAP",
       192,
       "NORTH UP",
       {Changes(AircraftHeading, 1), ThenPress("NORTH UP"), Changes(AircraftHeading, 0)}},
      // The map panned away first (an arrow key), then brought back.
      {"MAP",
       194,
       "CTR AIRCR",
       {Changes([] { return double(MapPanned); }, 0)},
       [](UserWalk& w) { w.Key(SDLK_LEFT); }},
  };
}

std::vector<EffectRow> ViewRows() {
  return {
      // The looks turn the 3-D view from the aircraft (degrees from ahead).
      {"VIEW",
       2,
       "FRONT",
       {Holds("the view looks ahead", [] { return ViewHeading == 0; }), Lit(2)},
       [](UserWalk& w) { w.Key(SDLK_LEFT); }},
      {"VIEW",
       6,
       "RESET",
       {Holds("the view is back at the aircraft, looking ahead",
              [] { return ViewHeading == 0 && ViewTargetLat == 0 && ViewAltOffset == 0; })},
       [](UserWalk& w) { w.Key(SDLK_UP, KMOD_LSHIFT); }},
      {"VIEW", 10, "PLOT",
       Switch(
           10, "PLOT", [] { return double(ViewShowPlot); }, true)},
      {"VIEW",
       24,
       "LEFT",
       {Holds("the view looks left", [] { return ViewHeading == -90; }), Lit(24), Lit(2, false)}},
      // The view turned towards the aircraft from its viewpoint (none of
      // its own: 0 N 0 E), along the rhumb line to 47 N 8 E: atan2(8
      // degrees of longitude, 0.93157 radians of stretched latitude).
      {"VIEW", 28, "WHERE", {Changes([] { return ViewHeading; }, 8.523648)}},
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
      {"VIEW",
       46,
       "RIGHT",
       {Holds("the view looks right", [] { return ViewHeading == 90; }), Lit(46)}},
      {"VIEW",
       68,
       "BACK",
       {Holds("the view looks back", [] { return ViewHeading == -180; }), Lit(68), Lit(46, false)}},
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
// 65536 + size code x 256), the others are free; the reset frees it. The
// malfunction's pass writes it every cycle while it lasts.
std::vector<Effect> FaultTable() {
  std::vector<Effect> out = {WritesEachCycle(0x5F00, 4, 0x574A0400), MayWrite(0x5F00, 4, 0)};
  for (uint32_t o = 0x5F04; o <= 0x5F3C; o += 4) out.push_back(WritesEachCycle(o, 4, 0));
  return out;
}

// The failure pages of fail.txt (no type's ATA tables): OVERVIEW lists
// them; one other than the first, chosen there, shows its own items.
std::vector<EffectRow> FailPagesRows() {
  return {{"FAIL PAGES",
           171,
           "OVERVIEW",
           {Lists("FAILURES OVERVIEW"), Choose("FUEL AND ELECTRICS"),
            Holds("the FUEL AND ELECTRICS page's items", [] { return CellStarts("FWD 1/PUMP"); })}}};
}

// A chapter of failures (21): its sub-chapters' captions, the trigger
// conditions, the failure items (each armed with a press, lit while armed,
// disarmed with a second press), ALL CONDITIONS, and FAIL NOW, which fails
// the armed items at once and offers RESET FAIL, which takes them back.
// An item armed (lit) and disarmed with a second press; an item's take
// back writes the engine-failure byte from the items still armed (no
// engine's: 0), the ALL CONDITIONS switch writes nothing.
std::vector<Effect> Armed(int slot, const char* label) {
  std::vector<Effect> out = {Lit(slot), ThenPress(label), Lit(slot, false)};
  if (std::string_view(label) != "ALL CONDITIONS") out.push_back(Writes(0x0B6B, 1, 0));
  return out;
}

// The time of day a row started (s since midnight).
float gRowStart = 0;
bool CountsDownFrom600() {
  const float now = plat::SecondsSinceMidnight();
  if (FailSeconds != 600 || FailStartTime < gRowStart || FailStartTime > now) {
    HoldsWhy() = "the countdown of " + std::to_string(FailSeconds) + " s started at " +
                 std::to_string(FailStartTime) + ", the row at " + std::to_string(gRowStart);
    return false;
  }
  char want[16];
  std::snprintf(want, sizeof want, "%04d",
                600 - static_cast<int>(std::floor(std::fabs(now - FailStartTime))));
  HoldsWhy() = "the cell reads \"" + UserWalk::Label(PageSlot[107]) + "\", not " + want;
  return UserWalk::Label(PageSlot[107]) == want;
}

std::vector<EffectRow> FailChapterRows() {
  std::vector<EffectRow> rows =
      Same("FAIL CHAPTER",
           {{1, "CABIN PRESSURE=/"}, {5, "AVIONICS VENTILATION=/"}, {9, "CABIN ALTITUDE=/"}},
           NoEffectByDesign("a sub-chapter's title over its items; " + std::string(kNoAction)));
  Append(rows,
         {
             // The triggers, each typed (above what the aircraft flies at:
             // 220 kt, so nothing fails yet) and shown in its cell, then
             // typed 0 again (no trigger) for the rows after.
             {"FAIL CHAPTER", 40, "---", Entered("FAILSPD", "300", {Reads(40, "300")}), nullptr,
              [](UserWalk& w) { TypeInto(w, 40, "0"); }},
             {"FAIL CHAPTER", 41, "-----", Entered("FAILAGL", "5000", {Reads(41, "05000")}),
              nullptr, [](UserWalk& w) { TypeInto(w, 41, "0"); }},
             {"FAIL CHAPTER", 45, "PACK 1 FAULT|2100011/", Armed(45, "PACK 1 FAULT|2100011/")},
             {"FAIL CHAPTER", 49, "BLOWER FAULT|2100020/", Armed(49, "BLOWER FAULT|2100020/")},
             // The cabin altitude message stays armed for FAIL NOW too.
             {"FAIL CHAPTER", 53, "ON|2110030/", {Lit(53)}},
             {"FAIL CHAPTER", 67, "PACK 2 FAULT|2100012/", Armed(67, "PACK 2 FAULT|2100012/")},
             {"FAIL CHAPTER", 83, "ALL CONDITIONS", Armed(83, "ALL CONDITIONS")},
             // The last item stays armed for FAIL NOW as well.
             {"FAIL CHAPTER", 89, "SAFETY VALVE OPEN|2100013/", {Lit(89)}},
             {"FAIL CHAPTER", 106, "-----", Entered("FAILALT", "9000", {Reads(106, "09000")}),
              nullptr, [](UserWalk& w) { TypeInto(w, 106, "0"); }},
             // The seconds count down from the typed 600 at once: the cell
             // shows 600 less the whole seconds since the entry was taken
             // (during the row).
             {"FAIL CHAPTER", 107, "----",
              Entered("FAILSEC", "600",
                      {Holds("the cell counts down from 600 s", CountsDownFrom600)}),
              [](UserWalk&) { gRowStart = plat::SecondsSinceMidnight(); },
              [](UserWalk& w) { TypeInto(w, 107, "0"); }},
             // Both armed items fail at once: the cabin altitude as the
             // simulator's ATA message, shown over the page until Esc, and
             // the valve, armed last, in the one ATA place (its code alone
             // there, every cycle while the malfunction lasts, the
             // engine-failure byte with it); the simulated systems act on
             // it (ValveComp held, in the fault slots). RESET FAIL takes
             // them back: the ATA words as they were before (0 in the
             // stand-in), the valve's hold let go.
             {"FAIL CHAPTER", 149, "FAIL NOW",
              Joined({Repeating(Writes(0x5749, 1, 0)), Repeating(Writes(0x574A, 4, 2100013)),
                      Writes(0x574E, 2, 999), Repeating(Writes(0x56AF, 1, 1)),
                      Repeating(Writes(0x5F04, 4, 0x56AF6401)), Repeating(Writes(0x0B6B, 1, 0)),
                      Draws("CABIN ALTITUDE HIGH - START DESCENT"), Draws("CANCEL"),
                      Offers("RESET FAIL"), ThenKey(SDLK_ESCAPE), ThenPress("RESET FAIL"),
                      Writes(0x574E, 2, 0), Writes(0x574A, 4, 0), Writes(0x56AF, 1, 0)},
                     FaultTable())},
             // Back to the chapters (OVERVIEW, and PREV PAGE from the first
             // chapter), or on to the next chapter.
             {"FAIL CHAPTER", 171, "OVERVIEW", {Offers("21 AIR COND PRESS=/")}},
             {"FAIL CHAPTER", 193, "PREV PAGE", {Offers("21 AIR COND PRESS=/")}},
             {"FAIL CHAPTER", 195, "NEXT PAGE", {Offers("GENERATOR=/")}},
         });
  return rows;
}

// A switch that writes its byte: on (the first press), off (the second).
std::vector<Effect> OnOff(const std::string& label, uint32_t offset, int64_t on, int64_t off) {
  return {Writes(offset, 1, on), ThenPress(label), Writes(offset, 1, off)};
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
      // The chocks in (0x5660 bit 0) hold both wheel brakes; out again
      // with a second press.
      {"CONTROL",
       9,
       "WHEEL/CHOCKS",
       {Writes(0x5660, 1, 1), WritesEachCycle(0x0BC6, 2, 16000), WritesEachCycle(0x0BC4, 2, 16000),
        ThenPress("WHEEL/CHOCKS"), Writes(0x5660, 1, 0), MayWrite(0x0BC6, 2, 0),
        MayWrite(0x0BC4, 2, 0)}},
      {"CONTROL", 23, "DISPLAY/ACTIVE", {Shows("DISPLAYS")}},
      // The ground power (0x5622 bit 0) switched on, then off.
      {"CONTROL", 27, "EXT/PWR", OnOff("EXT/PWR", 0x5622, 1, 0)},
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
// switch its byte with that bit set: the pumps' bits 0 to 3), and pressed
// again its off value (the bit cleared); a read-out is no switch; the
// navigation acts.
std::vector<EffectRow> ControlFuelRows() {
  std::vector<EffectRow> rows = {
      {"CONTROL FUEL", 1, "FWD 1/PUMP", OnOff("FWD 1/PUMP", 0x56B1, 1, 0)},
      {"CONTROL FUEL", 5, "CROSS FEED=/", OnOff("CROSS FEED=/", 0x56B3, 1, 0)},
      {"CONTROL FUEL", 9, "TANK/ 0", {NoEffectByDesign(kReadOut)}},
      {"CONTROL FUEL", 23, "FWD 2/PUMP", OnOff("FWD 2/PUMP", 0x56B1, 2, 0)},
      {"CONTROL FUEL", 67, "AFT 1/PUMP", OnOff("AFT 1/PUMP", 0x56B1, 4, 0)},
      {"CONTROL FUEL", 89, "AFT 2/PUMP", OnOff("AFT 2/PUMP", 0x56B1, 8, 0)},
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
      {"CONTROL ELECTRICS", 1, "GEN 1/", OnOff("GEN 1/", 0x5620, 1, 0)},
      {"CONTROL ELECTRICS", 5, "APU MODE", {NoEffectByDesign(kReadOut)}},
      {"CONTROL ELECTRICS", 23, "GEN 2/", OnOff("GEN 2/", 0x5621, 1, 0)},
      {"CONTROL ELECTRICS", 67, "INTERCOM/", OnOff("INTERCOM/", 0x04F1, 1, 0)},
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
      {"CONTROL DISPLAYS", 1, "CAPT PFD/DIM", OnOff("CAPT PFD/DIM", 0x55F0, 1, 0)},
      {"CONTROL DISPLAYS", 23, "FO PFD/DIM", OnOff("FO PFD/DIM", 0x55F1, 1, 0)},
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
  // Each toggles its bit of the display word, from the word as it is: on,
  // and pressed again off.
  auto toggle = [](int slot, const char* label, int64_t bit) {
    return EffectRow{
        "DISPLAYS", slot, label, {Writes(0x0510, 2, bit), ThenPress(label), Writes(0x0510, 2, 0)}};
  };
  return {
      toggle(49, "CAPT/PFD", 2),    toggle(71, "CAPT/ND", 4),    toggle(79, "CAPT/FMC", 512),
      toggle(93, "ENG/UPPER", 8),   toggle(97, "ENG/LOWER", 16), toggle(115, "F.O./ND", 64),
      toggle(123, "F.O./FMC", 1024), toggle(137, "F.O./PFD", 32),
  };
}

std::vector<EffectRow> FlightControlsRows() {
  return Same(
      "FLIGHT CONTROLS", {{193, "SCRIPT"}, {195, "CENTR CTRLS"}},
      NoEffectByDesign("the page shows where the controls stand; " + std::string(kNoAction)));
}

// The simulator paused (at the stand-in), so that a started target
// stands still and each record carries its start altitude.
void PausedAt(UserWalk& w, bool paused) {
  auto a = w.sim().server().AircraftState();
  a.paused = paused;
  w.sim().server().SetAircraftState(a);
  w.Ticks(10);
  gAircraftFeet = w.sim().server().AircraftState().altFt;
  gAircraftLat = w.sim().server().AircraftState().latDeg;
  gAircraftLon = w.sim().server().AircraftState().lonDeg;
}

std::vector<EffectRow> ConflictRows() {
  auto level = [](UserWalk& w) { PressFirst(w, "LEVEL"); };
  return {
      // The target's place and vertical speed (shown in its cell); ABOVE
      // is taken back with LEVEL for the next button, BELOW stays lit for
      // the V/S typed next.
      {"CONFLICT", 2, "ABOVE", {Offers("-700 FPM")}, nullptr, level},
      {"CONFLICT", 3, "LEVEL", {Offers("0 FPM")}, [](UserWalk& w) { PressFirst(w, "BELOW"); }},
      {"CONFLICT", 4, "BELOW", {Offers("700 FPM")}},
      // The target's speed, vertical speed and start distance: the entries,
      // each completed with a typed value, shown in its cell (the V/S
      // climbing, as BELOW is lit; LEVEL then makes the target level).
      {"CONFLICT", 27, "-", Joined(Joined({Asks("CONFSPD")}, Typed("250")), {Reads(27, "250 KT")})},
      {"CONFLICT", 28, "700 FPM",
       Joined(Joined({Asks("CONFVS")}, Typed("1500")), {Reads(28, "1500 FPM")}), nullptr, level},
      {"CONFLICT", 30, "-", Joined(Joined({Asks("CONFDIS")}, Typed("12")), {Reads(30, "12 NM")})},
      // The target started (its record written by the cycle every 2 s) at
      // the typed speed, level with the aircraft and flying level (the
      // simulator paused: it stands there), then stopped: its speed 0.
      {"CONFLICT", 68, "COMMENCE", TrafficRecord(250, 0), [](UserWalk& w) { PausedAt(w, true); }},
      {"CONFLICT", 72, "STOP", TrafficRecord(0, 0), nullptr,
       [](UserWalk& w) { PausedAt(w, false); }},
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
                   // The pushback's command, written every cycle while it runs.
                   {"SLEW", 179, "PUSHBACK", {WritesEachCycle(0x31F4, 4, 0)}},
                   {"SLEW", 183, "TURN/LEFT", {WritesEachCycle(0x31F4, 4, 1)}},
                   {"SLEW", 187, "STRAIGHT", {WritesEachCycle(0x31F4, 4, 0)}},
                   {"SLEW", 191, "TURN/RIGHT", {WritesEachCycle(0x31F4, 4, 2)}},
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
      // Each row's range follows the one before (its preparation adds 100
      // NM where one is named); the height starts at the widest, 50000 ft.
      {"VPATH", 23, "-100 NM", {Changes(range, 0)}, more},
      {"VPATH", 45, "-10 NM", {Changes(range, 90)}, more},
      {"VPATH", 46, "-5000 FT", {Changes(alt, 45000)}},
      {"VPATH", 67, "+10 NM", {Changes(range, 100)}},
      {"VPATH", 68, "+5000 FT", {Changes(alt, 50000)}},
      {"VPATH", 89, "+100 NM", {Changes(range, 200)}},
      // No route: the descent starts at the route's start.
      {"VPATH", 111, "DESCENT", {Changes(range, 0)}, more},
  };
}

std::vector<EffectRow> AttitudeRows() {
  return {
      // The page opens on the side view: another first, so that SIDE shows.
      {"ATTITUDE",
       1,
       "SIDE",
       {Holds("the model seen from the side", [] { return DxfView == 0; })},
       [](UserWalk& w) { PressFirst(w, "TOP"); }},
      {"ATTITUDE", 2, "REAR", {Holds("the model seen from behind", [] { return DxfView == 2; })}},
      {"ATTITUDE", 3, "FRONT", {Holds("the model seen from ahead", [] { return DxfView == 1; })}},
      {"ATTITUDE", 4, "TOP", {Holds("the model seen from above", [] { return DxfView == 3; })}},
  };
}

std::vector<EffectRow> InstrumentsRows() {
  std::vector<EffectRow> rows = Same(
      "INSTRUMENTS", {{1, "NAV1"}, {2, "NAV2"}, {3, "ADF1"}, {4, "ADF2"}},
      NoEffectByDesign("the radio's name over its frequencies; the frequencies take the entry"));
  // NAV1, NAV2 (MHz), ADF1, ADF2 (kHz): each cell asks for its radio's
  // frequency, and a typed one tunes nothing by design (the entry has no
  // receiver command; only the map's click tunes): once the entry closes
  // the cell reads as before (the typed text, shown while typing, is
  // gone) and no radio is written.
  for (const auto& [slot, shown, typed] :
       std::initializer_list<std::tuple<int, const char*, const char*>>{
           {23, "100.00", "113.45"}, {24, "100.00", "114.20"}, {25, "0000.0", "350"},
           {26, "0000.0", "415"}})
    rows.push_back({"INSTRUMENTS", slot, shown, Entered("FRQINPUT", typed, {Reads(slot, shown)})});
  rows.push_back({"INSTRUMENTS", 133, "AUTOMATIC SCAN", {Shows("SCAN")}});
  return rows;
}

// On the ground the step machine moves the aircraft: paused and slewed
// while it moves, the new place written (0x0558, 44 bytes), and at the end
// paused with slew off, as the main cycle's hold applies it (0x05DC 0,
// 0x310B 0, 0x0262/0x0264 1). In the air an approach preset writes the
// picked place at once (0x0560, 36 bytes) and holds the aircraft paused,
// FREEZE showing it (the hold's bit 2, as applied).
//
// Where each preset puts the aircraft is checked in the written block,
// from the reference runway (VTWK 03, heading 34, at 1400 ft): out along
// the reciprocal of its heading, to the right of the inbound course, the
// heading it faces, and for the approach presets the altitude (the close
// ones on the 3-degree glide path).
//
// The step machine's own writes while it moves the aircraft: slew and the
// control axes on and off, the flight freeze off, the pause words, the
// control given back, the pushback off.
std::vector<Effect> Steps() {
  return {MayWrite(0x05DC, 2, 0), MayWrite(0x05DC, 2, 1),  MayWrite(0x310A, 1, 0),
          MayWrite(0x310A, 1, 7), MayWrite(0x310B, 1, 0),  MayWrite(0x310B, 1, 0x3F),
          MayWrite(0x3541, 1, 0), MayWrite(0x0262, 2, 0),  MayWrite(0x0262, 2, 1),
          MayWrite(0x0264, 2, 0), MayWrite(0x0264, 2, 1),  MayWrite(0x3110, 4, 65562),
          MayWrite(0x31F4, 4, 3), MayWrite(0x0558, 4, 220)};
}
// Placed by the step machine; the hold it ends in written.
std::vector<Effect> Ground(double out, double right, double headingOff, double feet) {
  return Joined({WritesWhere(0x0558, 44, "the preset's place and heading",
                             PlacedAt(8, out, right, headingOff, feet)),
                 Writes(0x05DC, 2, 0), Writes(0x310B, 1, 0), Writes(0x0262, 2, 1),
                 Writes(0x0264, 2, 1), Says("SETTING POSITION"), Says("POSITION SET (FREEZE ON)")},
                Steps());
}
// The ground presets lower the gear at once (0x0BE8, 16363).
std::vector<Effect> GearDown(double right, double headingOff, double feet) {
  return Joined({Writes(0x0BE8, 4, 16363)}, Ground(0, right, headingOff, feet));
}
// The simulator unpaused at the stand-in (a preset before left it paused)
// and the hold seen released, so that the pause a preset sets shows.
void Unpaused(UserWalk& w) {
  auto a = w.sim().server().AircraftState();
  a.paused = false;
  w.sim().server().SetAircraftState(a);
  for (int t = 0; t < 60 && HoldLit(kHoldPaused); ++t) w.Ticks(1);
}
// The picked place with the aircraft's airspeed (220 kt at the stand-in,
// x 128), paused.
std::vector<Effect> Approach(double out, double right, double headingOff, double feet) {
  return Joined({WritesWhere(0x0560, 36, "the preset's place, heading and altitude",
                             PlacedAt(0, out, right, headingOff, feet)),
                 Writes(0x02BC, 4, 220 * 128), Writes(0x0262, 2, 1),
                 Holds("FREEZE shows the pause", [] { return HoldLit(kHoldPaused); })},
                Steps());
}

// A number as a saved position writes it: a "-" before a negative one,
// then at least the whole digits given (leading zeros), a point and the
// decimals given.
std::string PositionNumber(double v, int whole, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%s%0*.*f", v < 0 ? "-" : "", whole + 1 + decimals, decimals,
                std::fabs(v));
  return text;
}
// The last line of positions.txt is the one saved under name, in its
// layout (the name, "#, ", latitude and longitude in degrees with ten
// decimals, altitude, heading and indicated airspeed with one, ", "
// between them, CR LF), each value the stand-in's (no magnetic variation
// there: the heading is the true one), to a hundred-millionth of a degree
// and half of the written decimal.
::testing::AssertionResult PositionSaved(const std::string& name) {
  std::ifstream in("positions.txt", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.size() < 2 || text.substr(text.size() - 2) != "\r\n")
    return ::testing::AssertionFailure() << "positions.txt does not end in CR LF";
  const size_t from = text.rfind("\r\n", text.size() - 3);
  const std::string line = text.substr(from == std::string::npos ? 0 : from + 2,
                                       text.size() - 2 - (from == std::string::npos ? 0 : from + 2));
  double v[5] = {};
  if (line.rfind(name + "#, ", 0) != 0 ||
      std::sscanf(line.c_str() + name.size() + 3, "%lf, %lf, %lf, %lf, %lf", &v[0], &v[1], &v[2],
                  &v[3], &v[4]) != 5)
    return ::testing::AssertionFailure() << "the last saved line \"" << line << "\"";
  const std::string laidOut = name + "#, " + PositionNumber(v[0], 3, 10) + ", " +
                              PositionNumber(v[1], 3, 10) + ", " + PositionNumber(v[2], 5, 1) +
                              ", " + PositionNumber(v[3], 5, 1) + ", " + PositionNumber(v[4], 5, 1);
  if (line != laidOut)
    return ::testing::AssertionFailure() << "\"" << line << "\" is not laid out as \"" << laidOut
                                         << "\"";
  for (int k = 0; k < 5; ++k)
    for (int j = k + 1; j < 5; ++j)
      if (v[k] == v[j])
        return ::testing::AssertionFailure() << "\"" << line << "\": fields " << k + 1 << " and "
                                             << j + 1 << " alike, a swap would not show";
  const auto a = gWalk->sim().server().AircraftState();
  const double want[5] = {a.latDeg, a.lonDeg, a.altFt, a.headingDeg, a.iasKt};
  const double within[5] = {1e-8, 1e-8, 0.051, 0.051, 0.051};
  for (int k = 0; k < 5; ++k)
    if (std::fabs(v[k] - want[k]) > within[k])
      return ::testing::AssertionFailure()
             << "\"" << line << "\": field " << k + 1 << " is not the stand-in's " << want[k];
  return ::testing::AssertionSuccess();
}

// The aircraft at the stand-in at the runway's elevation (1400 ft) and
// rolling at 12.5 kt, where it stands.
void StandsApart(UserWalk& w) {
  Walked(w);
  auto a = w.sim().server().AircraftState();
  a.groundElevFt = a.altFt = kRunwayElevation;
  a.iasKt = 12.5;
  w.sim().server().SetAircraftState(a);
  w.Ticks(5);
}

std::vector<EffectRow> PositionRows() {
  // The first preset pressed finds the aircraft on the ground and leaves
  // it in the air for the others. The approach altitudes above the runway
  // (1400 ft): a whole 500 ft above it plus 2500 or 3000 ft, or on the
  // glide path (7 NM 2226 ft up, 4 NM 1272 ft, 2 NM 636 ft).
  return {
      {"POSITION", 3, "2500 FT/(L)", Ground(15, -2, 30, 3500)},
      {"POSITION", 7, "15 NM", Approach(15, 0, 0, 4000), Unpaused},
      // The airwork altitudes are set at once in the air (0x0574: metres).
      {"POSITION", 11, "AIRWORK/10000 FT", Joined({Writes(0x0574, 4, 3048)}, Steps())},
      {"POSITION", 25, "2500 FT/(R)", Approach(15, 2, -30, 3500), Unpaused},
      {"POSITION", 29, "10 NM", Approach(10, 0, 0, 3000), Unpaused},
      {"POSITION", 33, "AIRWORK/25000 FT", Joined({Writes(0x0574, 4, 7620)}, Steps())},
      {"POSITION", 51, "7 NM", Approach(7, 0, 0, 3626), Unpaused},
      {"POSITION", 73, "4 NM", Approach(4, 0, 0, 2672), Unpaused},
      {"POSITION", 95, "2 NM", Approach(2, 0, 0, 2036), Unpaused},
      // The ground presets, in the air too, lower the gear at once, at the
      // runway's elevation (1400 ft); RUNWAY is the older item, placed 1 ft
      // up (the simulator sets it down on the ground), RUNWAY/ELEVATION the
      // preset at the runway's elevation; the holding points 0.045 NM
      // beside it, facing the runway.
      {"POSITION", 137, "HOLD L", GearDown(-0.045, 90, kRunwayElevation)},
      // The second saved position is put in place by the step machine.
      {"POSITION", 143, "LOAD/POSITION",
       Joined({Lists("LOAD POSITION"), Choose("AWAY"),
               WritesWhere(0x0558, 44, "the second saved place",
                           PlacedAtDegrees(8, 47.05, 8.05, 2500)),
               Says("SETTING POSITION")},
              Steps()),
       nullptr, [](UserWalk& w) { w.Ticks(100); }},
      // RUNWAY lowers the gear twice: the lever, then the gear set down.
      {"POSITION", 159, "RUNWAY", Joined({Writes(0x0BE8, 4, 16363)}, GearDown(0, 0, 1))},
      {"POSITION", 161, "RUNWAY/ELEVATION", GearDown(0, 0, kRunwayElevation)},
      // The name typed: positions.txt gains its line with the aircraft's
      // place, altitude, heading and airspeed (on the threshold of 03,
      // where RUNWAY/ELEVATION put it, at the runway's elevation and
      // rolling at 12.5 kt, so that no two fields are alike).
      {"POSITION", 165, "SAVE/POSITION",
       Joined(Joined({Asks("SAVEPOS")}, Typed("42")),
              {Holds("positions.txt holds 42 where the aircraft stands",
                     [] { return Explained(PositionSaved("42")); })}),
       StandsApart},
      {"POSITION", 181, "HOLD R", GearDown(0.045, -90, kRunwayElevation)},
  };
}

// ---- the weather ------------------------------------------------------------

// The weather writer's steps, "SETTING WEATHER" on the status line while
// they run. The command word 0xC800: 2 sets the areas, in the header and
// again after them; a set may clear first (3, on an older simulator). The
// area's contents (0xC802 on) are the weather writer's, walked with it.
std::vector<Effect> WeatherArea() {
  return {MayWriteWithin(0xC802, 0xCAAF, "the weather area"), Says("SETTING WEATHER")};
}
std::vector<Effect> WeatherSet() {
  return Joined({Writes(0xC800, 2, 2), Writes(0xC800, 2, 2), MayWrite(0xC800, 2, 3)},
                WeatherArea());
}
// The line of a weather preset as weather.txt holds it: its name, then
// fields of a two-letter code and a value.
const char* const kCalmLine = "Calm,wt2000,wd090,ws4";
std::string WeatherLine(const std::string& name) {
  std::ifstream in(std::string(VT_SOURCE_DIR) + "/data/configs/weather.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(name + ",", 0) == 0) return line;
  }
  ADD_FAILURE() << "no weather preset " << name;
  return name;
}
// What a preset's line sets, read back in the weather area, every field
// the line gives in the simulator's units: heights (visibility layer base
// 0xC82E and top 0xC82C; each cloud layer's top and base from 0xCA80 and
// 0xCA82, each wind layer's top from 0xC8FC; the precipitation's base
// 0xCA8A) in whole metres above sea level from feet above the reference
// runway; the visibility (0xC830) in hundredths of a mile; a cloud layer's
// cover and icing bytes (0xCA86, 0xCA89) and its turbulence (0xCA88),
// always sent as none; the precipitation's type and rate bytes (0xCA8C,
// 0xCA8D); a wind layer's speed (0xC8FE, knots) and direction (0xC902,
// 65536 a turn, signed); the temperature layer (0xC834 one layer, 0xC838
// its height 800, 0xC83A degrees C); the standard pressure word (0xC828,
// 16208) sent with every setting; and the layer counts (0xCA7C, 0xC8F8) at
// least the line's layers (layers set before may count too). Layers are
// 16 bytes apart; a "cb" opens the next cloud layer, a "wt" the next wind
// layer. A field the line does not give keeps what was set before and is
// not checked.
std::vector<Effect> WeatherOfLine(const std::string& line) {
  std::vector<Effect> out;
  auto put = [&](uint32_t offset, uint32_t size, double value, const std::string& what) {
    Effect e = Writes(offset, size, static_cast<int64_t>(std::nearbyint(value)));
    e.text = what;
    out.push_back(e);
  };
  auto metres = [](double feet) { return (feet + kRunwayElevation) / 3.28084; };
  auto atLeast = [&](uint32_t offset, int layers, const std::string& what) {
    out.push_back(WritesWhere(offset, 2, what, [layers](const std::vector<uint8_t>& b) {
      const int n = b.size() == 2 ? b[0] | b[1] << 8 : -1;
      return n >= layers && n <= 4;
    }));
  };
  put(0xC828, 2, 16208, "the standard pressure");
  int cloud = 0, wind = 0, clouds = 0, winds = 0;
  std::vector<std::string> fields;
  for (size_t at = 0, next; at != std::string::npos; at = next == std::string::npos ? next : next + 1) {
    next = line.find(',', at);
    fields.push_back(line.substr(at, next == std::string::npos ? next : next - at));
  }
  for (size_t n = 1; n < fields.size() && n < 27; ++n) {
    std::string f = fields[n];
    while (!f.empty() && f.front() == ' ') f.erase(f.begin());
    while (!f.empty() && f.back() == ' ') f.pop_back();
    for (char& ch : f)
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    if (f.size() < 2) continue;
    const std::string code = f.substr(0, 2);
    const double v = f.size() > 2 ? std::atof(f.c_str() + 2) : 0;
    const uint32_t c = 16 * static_cast<uint32_t>(cloud - 1), w = 16 * static_cast<uint32_t>(wind - 1);
    const bool inCloud = cloud >= 1 && cloud <= 3, inWind = wind >= 1 && wind <= 4;
    if (code == "vd") put(0xC830, 2, v * 100, "the visibility");
    if (code == "vb") put(0xC82E, 2, metres(v), "the visibility layer's base");
    if (code == "vt") put(0xC82C, 2, metres(v), "the visibility layer's top");
    if (code == "cb" && ++cloud <= 3) {
      put(0xCA82 + 16 * (cloud - 1), 2, metres(v), "a cloud layer's base");
      put(0xCA88 + 16 * (cloud - 1), 1, 0, "a cloud layer's turbulence, sent as none");
      if (v != 0) clouds = cloud;
    }
    if (code == "ct" && inCloud) put(0xCA80 + c, 2, metres(v), "a cloud layer's top");
    if (code == "cc" && inCloud) put(0xCA86 + c, 1, v, "a cloud layer's cover");
    if ((code == "ci" || code == "ic") && inCloud) put(0xCA89 + c, 1, v, "a cloud layer's icing");
    if (code == "wt" && ++wind <= 4) {
      put(0xC8FC + 16 * (wind - 1), 2, metres(v), "a wind layer's top");
      if (v != 0) winds = wind;
    }
    if (code == "ws" && inWind) put(0xC8FE + w, 2, v, "a wind layer's speed");
    if (code == "wd" && inWind) {
      double d = std::nearbyint(v / 360 * 65536);
      if (d >= 32768) d -= 65536;
      put(0xC902 + w, 2, d, "a wind layer's direction");
    }
    if (code == "tt") {
      put(0xC834, 2, 1, "one temperature layer");
      put(0xC838, 2, 800, "the temperature layer's height");
      // "m" marks a temperature below zero, before the number or after it.
      const size_t m = f.find('m', 2);
      const double t = std::atof(f.c_str() + (m == f.find_first_not_of(' ', 2) ? m + 1 : 2));
      put(0xC83A, 2, m != std::string::npos ? -std::fabs(t) : t, "the temperature");
    }
    if (code == "pb") put(0xCA8A, 2, metres(v), "the precipitation's base");
    if (code == "pt") put(0xCA8C, 1, v, "the precipitation's type");
    if (code == "pr") put(0xCA8D, 1, v, "the precipitation's rate");
  }
  atLeast(0xCA7C, clouds, "the cloud layers counted");
  atLeast(0xC8F8, winds, "the wind layers counted");
  return out;
}
std::vector<Effect> WeatherPreset(const std::string& name) {
  return Joined(WeatherSet(), WeatherOfLine(WeatherLine(name)));
}

// A clear: 3 in the header and again on its own.
std::vector<Effect> WeatherCleared() {
  return Joined({Writes(0xC800, 2, 3), Writes(0xC800, 2, 3)}, WeatherArea());
}

// ---- the product family's other programs ---------------------------------

// A request code is taken: the word cleared (0 at 0x5584) in the cycle
// that acts on it, and again in the next, which sees the 0 as a change.
std::vector<Effect> Taken() {
  return {Writes(0x5584, 2, 0), Writes(0x5584, 2, 0)};
}

// The nose turned to a heading (degrees) at the stand-in, as the cycles
// then read it.
template <int Heading>
void NoseTo(UserWalk& w) {
  auto a = w.sim().server().AircraftState();
  a.headingDeg = Heading;
  w.sim().server().SetAircraftState(a);
  w.Ticks(5);
}
// The same request again: the pushback it started stops (3 once).
template <int Code>
void AskAgain(UserWalk& w) {
  EXPECT_TRUE(w.Sibling("request " + std::to_string(Code)));
  w.Ticks(10);
}

// Each code a sibling program writes (the walk's REMOTE page, the codes in
// the order the walk sends them), over the main page: a page shown, a
// hold, a reposition relative to the reference runway, a pushback, the
// weather; a code that matches nothing is only taken.
std::vector<EffectRow> RemoteRows() {
  const char* const page = "REMOTE";
  auto row = [&](int code, std::vector<Effect> effects, void (*prepare)(UserWalk&) = nullptr,
                 void (*restore)(UserWalk&) = nullptr) {
    return EffectRow{page,    code,   "REQUEST " + std::to_string(code), Joined(Taken(), effects),
                     prepare, restore};
  };
  // The pushback leaving the nose to a quadrant (N, E, S, W): with the
  // nose where the preparation turned it, the command (1 tail left, 0
  // straight, 2 tail right) written every cycle while it runs; sent
  // again afterwards, it stops.
  return {
      row(10001, {Shows("MAIN")}),
      row(10002, {Shows("POSITION")}),
      row(10003, {Shows("ENVIRONMENT")}),
      row(10004, {Shows("LOAD/FUEL")}),
      row(10005, {Shows("FAIL")}),
      row(10006, {Shows("ATTITUDE")}),
      row(10007, {Shows("VIEW")}),
      row(10008, {Shows("VPATH")}),
      row(10009, {Shows("MENU")}, nullptr,
          [](UserWalk& w) {
            EXPECT_TRUE(w.Sibling("request 10001"));
            w.Ticks(5);
          }),
      // A page code that names no page.
      row(15000, {NoEffectByDesign("no page has the code")}),
      // The flight freeze alone (no hold shown), then reversed: off takes
      // three writes; the other holds are written with it as they stand.
      row(20101, {Writes(0x3541, 1, 0xFF), Writes(0x05DC, 2, 0), Writes(0x310B, 1, 0),
                  Writes(0x0262, 2, 0), Writes(0x0264, 2, 0), Lit(151)}),
      row(20102,
          {Writes(0x3541, 1, 0), Writes(0x3541, 1, 0), Writes(0x3541, 1, 0), Writes(0x05DC, 2, 0),
           Writes(0x310B, 1, 0), Writes(0x0262, 2, 0), Writes(0x0264, 2, 0), Lit(151, false)}),
      row(20103, {NoEffectByDesign("no command has the code")}),
      // On the reference runway, on the ground (1 ft): the gear lever down,
      // and the gear set down too (16363 again).
      row(20105, Joined({Writes(0x0BE8, 4, 16363)}, GearDown(0, 0, 1))),
      row(20301, {WritesEachCycle(0x31F4, 4, 0)}, NoseTo<0>, AskAgain<20301>),
      row(20302, {WritesEachCycle(0x31F4, 4, 1)}, NoseTo<0>, AskAgain<20302>),
      row(20303, {WritesEachCycle(0x31F4, 4, 2)}, NoseTo<270>, AskAgain<20303>),
      row(20304, {WritesEachCycle(0x31F4, 4, 1)}, NoseTo<180>, AskAgain<20304>),
      // At the runway's elevation.
      row(20401, Joined({Writes(0x0BE8, 4, 16363)}, GearDown(0, 0, kRunwayElevation))),
      // 10 NM out on the ground, then 7 NM out in the air (3000 ft: 2000
      // ft above the runway, a whole 500 ft; 7 NM on the glide path).
      row(20402, Ground(10, 0, 0, 3000)),
      row(20403, Approach(7, 0, 0, 3626), Unpaused),
      row(20404, Joined({Writes(0x0574, 4, 3048)}, Steps())),
      row(20405, Approach(15, -2, 30, 3500), Unpaused),
      row(20501, Joined({Shows("ENVIRONMENT")}, WeatherCleared())),
      // The first preset of the weather file (GUSTY CROSSWIND PRESET).
      row(20502, Joined({Shows("ENVIRONMENT")}, WeatherPreset("Gusty crosswind PRESET"))),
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
      // A session added to the file meanwhile is offered once read again.
      {"SESSIONS", 178, "RELOAD FILE", {Offers("NIGHT=/PILOT9")}, [](UserWalk& w) {
         w.folder().write("configs/sessions.txt", w.folder().read("configs/sessions.txt") +
                                                      "\r\n[SESSION]\r\nNIGHT\r\n[TRAINEE]\r\nPILOT9\r\n");
       }},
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
      {"SESSION", 190, "INIT/FMC", {Says("NO NETWORK FOLDER")}},
  };
}

// A height typed in feet above the reference runway (1400 ft), as the
// weather area takes it: metres above sea level.
int64_t Metres(double feet) {
  return std::lround((feet + kRunwayElevation) / 3.28084);
}
std::vector<Effect> TypedWeather() {
  auto word = [](uint32_t offset, int64_t value, const char* what) {
    Effect e = Writes(offset, 2, value);
    e.text = what;
    return e;
  };
  return {word(0xC828, 16211, "the pressure 1013.2 hPa"),
          word(0xC82C, Metres(5000), "the visibility's top"),
          word(0xC82E, Metres(200), "the visibility's base"),
          word(0xC830, 2500, "the visibility 25 NM"),
          word(0xC83A, -5, "the ground temperature"),
          word(0xC83C, 10, "the temperature's variation"),
          word(0xC83E, 3, "the dew point"),
          word(0xCA82, Metres(2000), "cloud layer 1's base"),
          word(0xCA80, Metres(5000), "cloud layer 1's top"),
          word(0xCA92, Metres(3000), "cloud layer 2's base"),
          word(0xCA90, Metres(7000), "cloud layer 2's top"),
          word(0xCAA2, Metres(8000), "cloud layer 3's base"),
          word(0xCAA0, Metres(9500), "cloud layer 3's top"),
          word(0xCA8A, Metres(1500), "the precipitation's base")};
}

std::vector<EffectRow> EnvironmentRows() {
  const std::vector<Effect> weatherArea = WeatherArea();
  // Each value typed and shown in its cell, waiting to be set (SET
  // WEATHER below sends them); the clock, the date and the traffic
  // density go to the simulator at once.
  // A cell reads "-" until a row before gives it a value (shown).
  auto entry = [](int slot, const char* command, const char* typed, std::vector<Effect> lands,
                  const char* shown = "-") {
    return EffectRow{"ENVIRONMENT", slot, shown, Entered(command, typed, lands)};
  };
  std::vector<EffectRow> rows = {
      // 14:30 GMT: the minutes and hours bytes.
      {"ENVIRONMENT", 3, "SET/GMT",
       Entered("SETTIME", "1430", {Writes(0x023C, 1, 30), Writes(0x023B, 1, 14)})},
      // The pressure in either unit, shown in both (33.86389 hPa an inch).
      entry(6, "SETHPA", "1000", {Reads(6, "1000.0"), Reads(28, "29.53")}),
      entry(9, "VISTOPS", "5000", {Reads(9, "5000")}),
      entry(11, "VISBOTT", "200", {Reads(11, "200")}),
      // 15 March 2025: day 74 of the year.
      {"ENVIRONMENT", 25, "SET/DATE",
       Entered("SETDATE", "15032025", {Writes(0x023E, 2, 74), Writes(0x0240, 2, 2025)})},
      entry(28, "SETINHG", "29.92", {Reads(6, "1013.2"), Reads(28, "29.92")}, "29.53"),
      entry(31, "VISDIST", "25", {Reads(31, "25")}),
      entry(79, "GROUNDTEMP", "-5", {Reads(79, "-5")}),
      entry(77, "PRECIP", "1500", {Reads(77, "1500")}),
      // A cloud layer's base asks for its top next.
      {"ENVIRONMENT", 68, "-",
       Joined(Entered("CLOUD11", "2000", {Asks("CLOUD12")}),
              Joined(Typed("4000"), {Reads(68, "2000"), Reads(90, "4000")}))},
      {"ENVIRONMENT", 69, "-",
       Joined(Entered("CLOUD21", "3000", {Asks("CLOUD22")}),
              Joined(Typed("6000"), {Reads(69, "3000"), Reads(91, "6000")}))},
      {"ENVIRONMENT", 70, "-",
       Joined(Entered("CLOUD31", "8000", {Asks("CLOUD32")}),
              Joined(Typed("9000"), {Reads(70, "8000"), Reads(92, "9000")}))},
      // A top typed alone, over the one typed with the base.
      entry(90, "CLOUD12", "5000", {Reads(90, "5000")}, "4000"),
      entry(91, "CLOUD22", "7000", {Reads(91, "7000")}, "6000"),
      entry(92, "CLOUD32", "9500", {Reads(92, "9500")}, "9000"),
      entry(101, "TEMPVAR", "10", {Reads(101, "10")}),
      entry(123, "TEMPDEW", "3", {Reads(123, "3")}),
  };
  // The wind layers (top, direction, speed for four layers): the entries
  // keep no typed wind (nothing gives it a meaning), so once the entry
  // closes the cell shows none again (the typed text shows while typing).
  const std::pair<int, const char*> winds[] = {
      {72, "WIND11"},  {73, "WIND21"},  {74, "WIND31"},  {75, "WIND41"},
      {94, "WIND12"},  {95, "WIND22"},  {96, "WIND32"},  {97, "WIND42"},
      {116, "WIND13"}, {117, "WIND23"}, {118, "WIND33"}, {119, "WIND43"}};
  for (const auto& [slot, command] : winds)
    rows.push_back(entry(slot, command, "270", {Reads(slot, "-")}));
  // The cells that step their value with each press (shown at once).
  for (int slot : {99, 112, 113, 114, 121})
    rows.push_back({"ENVIRONMENT", slot, "-", {Reads(slot, "1")}});
  Append(rows, Same("ENVIRONMENT",
                    {{134, "-"}, {135, "-"}, {136, "-"}, {156, "-"}, {157, "-"}, {158, "-"}},
                    NoEffectByDesign(kNoAction)));
  Append(
      rows,
      {
          // What the rows above typed, sent in the simulator's units:
          // heights in metres above sea level (the reference runway at
          // 1400 ft), the visibility in hundredths of a mile, the
          // pressure in sixteenths of a hectopascal.
          {"ENVIRONMENT", 177, "SET WEATHER", Joined(WeatherSet(), TypedWeather())},
          // The values entered and not yet set are dropped (CLR CLOUDS entered
          // zeros first).
          {"ENVIRONMENT",
           179,
           "UNDO CHANGES",
           {Holds("no cloud value waits to be set", [] { return UserWalk::SlotOf("0") < 0; })},
           [](UserWalk& w) { PressFirst(w, "CLR CLOUDS"); }},
          {"ENVIRONMENT", 181, "CLR CLOUDS", {Offers("0")}},
          {"ENVIRONMENT", 183, "CLR WEATHER", WeatherCleared()},
          // The second of the two OTHER presets.
          {"ENVIRONMENT", 187, "OTHER",
           Joined(Joined({Lists("OTHER WEATHER SETTINGS"), Choose("#2")}, WeatherSet()),
                  WeatherOfLine(kCalmLine))},
          {"ENVIRONMENT", 189, "EDIT FILE", {Edits("weather.txt")}},
          // The traffic command, then the new state (on from off).
          {"ENVIRONMENT", 191, "TRAFFIC/TOGGLE", {Writes(0x3110, 2, 1009), Writes(0x3110, 2, 1)}},
          // 40 %: the traffic started with its density, the density told
          // again a second later (the simulator takes it once running).
          {"ENVIRONMENT", 193, "TRAFFIC/DENSITY",
           Entered("SETTRAFFIC", "40",
                   {Writes(0x3110, 2, 1009), Writes(0x3110, 2, 1008),
                    WritesEachCycle(0x3110, 2, 40)})},
      });
  // The presets: each fills the pending weather and sets it, as its line
  // of weather.txt says.
  for (const auto& [slot, preset, name] :
       std::initializer_list<std::tuple<int, const char*, const char*>>{
           {199, "/CLEAR/?", "Clear"},
           {201, "/MORNING FOG/?", "Morning fog"},
           {203, "/LOW CLOUD AND RAIN/?", "Low cloud and rain"},
           {205, "/THUNDERSTORM/?", "Thunderstorm"},
           {207, "/GUSTY CROSSWIND PRESET/?", "Gusty crosswind PRESET"}})
    rows.push_back({"ENVIRONMENT", slot, preset, WeatherPreset(name)});
  return rows;
}

// The walk's ILS (VTWK 03, its localiser at the far threshold, course
// 34) tuned on NAV1 at the stand-in (the localiser flag, 0x3300 bits 1
// and 6): the aircraft at 47 N 8 E stands 2 NM out on its approach side,
// so the approach monitor records a point four times a second; the walk
// waits for a few.
void IlsTuned(UserWalk& w) {
  w.sim().SeedValue<int32_t>(
      0x085C, static_cast<int32_t>(std::llround(kThreshold21Lat / (0.5 * 1.7996850691729345e-05))));
  w.sim().SeedValue<uint32_t>(0x0864, static_cast<uint32_t>(std::llround(
                                          kThreshold21Lon / (0.00390625 * 2.1457671599556263e-05))));
  // The simulator keeps the localiser's heading: the course turned about.
  w.sim().SeedValue<uint16_t>(
      0x0870, static_cast<uint16_t>(std::lround((kRunwayHdg + 180) / 360 * 65536)));
  w.sim().SeedValue<uint16_t>(0x3300, 0x42);
  // The monitor goes by the NAV flags as the last page that read the
  // radios left them (the map, INSTRUMENTS): INSTRUMENTS shown a moment.
  if (NavsOut1 == 0) {
    PressFirst(w, "MAIN");
    PressFirst(w, "INSTRU-/MENTS");
    w.Ticks(5);
    PressFirst(w, "MAIN");
    PressFirst(w, "APPROACH");
  }
  for (int t = 0; t < 200 && ApproachPoints.size() < 8; ++t) w.Ticks(1);
  EXPECT_GE(ApproachPoints.size(), 8u) << "no approach recorded";
  gCountBefore = static_cast<int32_t>(ApproachPoints.size());
}
// The report written: reports/output.svg, an SVG page naming the airport
// and runway, the recorded track drawn (its orange lines), no "No approach
// data".
bool ReportWritten() {
  std::ifstream in("reports/output.svg", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return text.rfind("<?xml", 0) == 0 && text.ends_with("</svg>\r\n") &&
         text.find("VTWK") != std::string::npos && text.find("RWY 03") != std::string::npos &&
         text.find("stroke:rgb(255,130,0)") != std::string::npos &&
         text.find("No approach data") == std::string::npos;
}

std::vector<EffectRow> ApproachRows() {
  return {
      // The report of the approach recorded, written and its page opened
      // with the desktop's opener (recorded here).
      {"APPROACH",
       3,
       "REPORT",
       {Holds("the report of the approach is written", ReportWritten),
        Holds("the report page opens",
              [] {
                return !OpenedFiles().empty() &&
                       OpenedFiles().back().back().ends_with("ILSReport.html");
              })},
       IlsTuned},
      // The recorded points start afresh (the monitor goes on recording).
      {"APPROACH",
       7,
       "RESET/DATA",
       {Holds("the recorded approach starts afresh",
              [] { return static_cast<int32_t>(ApproachPoints.size()) < gCountBefore; })},
       IlsTuned},
  };
}

// A second saved log beside the one SAVE LOG wrote (its first three
// samples), listed after it.
const char* const kSecondLog = "zz_second.flg";
void SecondLogSaved(UserWalk&) {
  namespace fs = std::filesystem;
  for (const auto& f : fs::directory_iterator(fs::current_path())) {
    if (f.path().extension() != ".flg" || f.path().filename() == kSecondLog) continue;
    std::ifstream in(f.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 3 * sizeof(LogValues));
    bytes.resize(3 * sizeof(LogValues));
    std::ofstream(kSecondLog, std::ios::binary) << bytes;
    return;
  }
  ADD_FAILURE() << "no saved log to copy";
}
// The log in memory is the second saved log, read back whole, and the
// logger no longer records.
bool LogIsTheSecondFile() {
  if (LoggerActive != 0 || LogData.size() < 2) return false;
  std::ifstream in(kSecondLog, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t n = bytes.size() / sizeof(LogValues);
  return n == 3 && n + 1 == LogData.size() &&
         std::memcmp(LogData.data(), bytes.data(), n * sizeof(LogValues)) == 0;
}

// The saved logs of an extension in the working folder before a press.
std::set<std::string> gSavedBefore;
void NoteSaved(const char* extension) {
  gSavedBefore.clear();
  for (const auto& f : std::filesystem::directory_iterator(std::filesystem::current_path()))
    if (f.path().extension() == extension) gSavedBefore.insert(f.path().filename().string());
}
// The press wrote one new log of the extension, and the banner names
// exactly it: its name, and its bytes.
::testing::AssertionResult NamedNewLog(const char* extension, std::string& name,
                                       std::string& bytes) {
  std::vector<std::string> fresh;
  for (const auto& f : std::filesystem::directory_iterator(std::filesystem::current_path()))
    if (f.path().extension() == extension && !gSavedBefore.count(f.path().filename().string()))
      fresh.push_back(f.path().filename().string());
  if (fresh.size() != 1)
    return ::testing::AssertionFailure() << fresh.size() << " new " << extension << " files";
  name = fresh[0];
  if (!BannersSeen().count("LOG SAVED AS " + name))
    return ::testing::AssertionFailure() << "no banner names " << name;
  std::ifstream in(name, std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return ::testing::AssertionSuccess();
}
// The .flg file the banner names: whole samples, starting as the log in
// memory does.
::testing::AssertionResult FlgWritten() {
  std::string name, bytes;
  if (auto named = NamedNewLog(".flg", name, bytes); !named) return named;
  if (bytes.size() >= 2 * sizeof(LogValues) && bytes.size() % sizeof(LogValues) == 0 &&
      std::memcmp(bytes.data(), LogData.data(), sizeof(LogValues)) == 0)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << name << ": " << bytes.size() << " bytes, not the log's";
}

// The CSV log: its columns, each a value of a sample with its unit and the
// decimals it is written with, in the order of the header.
struct CsvColumn {
  const char* name;
  double (*of)(const LogValues&);
  int decimals;
};
// The heading as the map shows it, 0 to 360.
double ShownHeading(const LogValues& s) {
  const double h = std::fmod(double(s.LogHdg) + 360.0, 360.0);
  return std::round(h * 100) >= 36000 ? 0 : h;
}
const CsvColumn kCsvColumns[] = {
    {"time_s", [](const LogValues& s) { return double(s.LogTime); }, 3},
    {"ias_kt", [](const LogValues& s) { return double(s.LogIAS); }, 2},
    {"ap_ias_kt", [](const LogValues& s) { return double(s.LogApSpeed); }, 2},
    {"tas_kt", [](const LogValues& s) { return double(s.LogTAS); }, 2},
    {"n1_pct", [](const LogValues& s) { return double(s.LogN1); }, 2},
    {"n2_pct", [](const LogValues& s) { return double(s.LogN2); }, 2},
    {"n1b_pct", [](const LogValues& s) { return double(s.LogN1b); }, 2},
    {"vs_fpm", [](const LogValues& s) { return double(s.LogVS); }, 0},
    {"ap_vs_fpm", [](const LogValues& s) { return double(s.LogApVS); }, 0},
    {"alt_ft", [](const LogValues& s) { return s.LogAlt; }, 1},
    {"ap_alt_ft", [](const LogValues& s) { return double(s.LogApAlt); }, 0},
    {"agl_ft", [](const LogValues& s) { return double(s.LogRadAlt); }, 1},
    {"pitch_deg", [](const LogValues& s) { return double(s.LogPitch); }, 2},
    {"bank_deg", [](const LogValues& s) { return double(s.LogBank); }, 2},
    {"hdg_deg", ShownHeading, 2},
    {"thr_pct", [](const LogValues& s) { return double(s.LogThrottle); }, 2},
    {"flaps", [](const LogValues& s) { return double(s.LogFlaps); }, 0},
    {"gear", [](const LogValues& s) { return double(s.LogGear); }, 0},
    {"spoiler", [](const LogValues& s) { return double(s.LogSpoiler); }, 0},
    {"aileron", [](const LogValues& s) { return double(s.LogAileron); }, 0},
    {"elevator", [](const LogValues& s) { return double(s.LogElevator); }, 0},
    {"rudder", [](const LogValues& s) { return double(s.LogRudder); }, 0},
    {"trim", [](const LogValues& s) { return double(s.LogTrim); }, 0},
    {"aoa_deg", [](const LogValues& s) { return double(s.LogAoA); }, 2},
    {"g", [](const LogValues& s) { return double(s.LogG); }, 3},
    {"lat_deg", [](const LogValues& s) { return s.LogLat; }, 6},
    {"lon_deg", [](const LogValues& s) { return s.LogLon; }, 6},
};

// A flight in which no two logged values are alike, so that a column
// written in another's place shows: the engines apart (N1 85 %, N2 92 %,
// engine 2's N1 79 %), the autopilot's selections, the controls each at a
// place of its own, an incidence of 0.07 rad and 1.12 g; the aircraft in
// the air at 180 kt, descending from 3000 ft 1777 ft above the ground, in
// a turn (so a bank); a fresh log records them for some seconds (the log loaded
// before stopped the recording). The .csv files already saved are noted,
// so that the file the press writes is told apart.
void CsvFlight(UserWalk& w) {
  auto& sim = w.sim();
  sim.SeedValue<uint16_t>(0x0898, 13975);
  sim.SeedValue<uint16_t>(0x0896, 15000);
  sim.SeedValue<uint16_t>(0x0930, 13000);
  sim.SeedValue<uint16_t>(0x07E2, 250);
  sim.SeedValue<uint16_t>(0x07F2, 1200);
  sim.SeedValue<uint32_t>(0x07D4, 179778355);  // 2743.2 m x 65536: 9000 ft
  sim.SeedValue<uint16_t>(0x0BE0, 4096);
  sim.SeedValue<uint32_t>(0x0BF0, 12000);
  sim.SeedValue<int16_t>(0x0BD0, 3000);
  sim.SeedValue<int16_t>(0x0BB6, -1500);
  sim.SeedValue<int16_t>(0x0BB2, 700);
  sim.SeedValue<int16_t>(0x0BBA, -333);
  sim.SeedValue<int16_t>(0x0BC0, 555);
  sim.SeedValue<double>(0x2ED0, 0.07);
  sim.SeedValue<uint16_t>(0x11BA, 700);
  auto a = sim.server().AircraftState();
  a.onGround = false;
  a.iasKt = 180;
  a.altFt = 3000;
  a.vsFpm = -400;
  a.groundElevFt = a.altFt - 1777;
  a.apHeadingHold = true;
  a.apHeadingDeg = std::fmod(a.headingDeg + 90, 360);
  sim.server().SetAircraftState(a);
  PressFirst(w, "RESET DATA");
  if (UserWalk::SlotOf("START") >= 0) PressFirst(w, "START");
  w.Ticks(40);
  NoteSaved(".csv");
}

// The fields of a line of comma-separated values.
std::vector<std::string> CsvFields(const std::string& line) {
  std::vector<std::string> out;
  for (size_t at = 0;;) {
    const size_t comma = line.find(',', at);
    out.push_back(line.substr(at, comma == std::string::npos ? comma : comma - at));
    if (comma == std::string::npos) return out;
    at = comma + 1;
  }
}

// The press wrote one new .csv file and the banner names exactly it; the
// file holds the header of the columns above, then one line a sample from
// the log's first on, each field the sample's value written with its
// decimals; in its last line no two values are alike (the flight above),
// and the airspeeds are the stand-in's (220 kt indicated, and its true
// airspeed), so that nothing written in another column's place passes.
::testing::AssertionResult CsvWritten() {
  std::string name, text;
  if (auto named = NamedNewLog(".csv", name, text); !named) return named;
  std::vector<std::string> lines;
  for (size_t at = 0, next; at < text.size(); at = next + 2) {
    next = text.find("\r\n", at);
    if (next == std::string::npos)
      return ::testing::AssertionFailure() << name << ": a line without CR LF at its end";
    lines.push_back(text.substr(at, next - at));
  }
  std::string header;
  for (const CsvColumn& c : kCsvColumns) header += std::string(header.empty() ? "" : ",") + c.name;
  if (lines.empty() || lines[0] != header)
    return ::testing::AssertionFailure() << name << ": header \"" << (lines.empty() ? "" : lines[0])
                                         << "\"";
  const size_t samples = lines.size() - 1;
  if (samples < 2 || samples + 2 > LogData.size())
    return ::testing::AssertionFailure() << name << ": " << samples << " samples of "
                                         << LogData.size() - 2;
  for (size_t k = 1; k < lines.size(); ++k) {
    const std::vector<std::string> fields = CsvFields(lines[k]);
    if (fields.size() != std::size(kCsvColumns))
      return ::testing::AssertionFailure() << name << ": line " << k << " \"" << lines[k] << "\"";
    const LogValues& sample = LogData[k + 1];
    for (size_t c = 0; c < fields.size(); ++c) {
      const CsvColumn& col = kCsvColumns[c];
      const size_t point = fields[c].find('.');
      const size_t decimals = point == std::string::npos ? 0 : fields[c].size() - point - 1;
      char* end = nullptr;
      const double v = std::strtod(fields[c].c_str(), &end);
      if (*end != '\0' || decimals != static_cast<size_t>(col.decimals) ||
          std::fabs(v - col.of(sample)) > 0.5 * std::pow(10.0, -col.decimals) + 1e-9)
        return ::testing::AssertionFailure() << name << ": line " << k << " " << col.name << " \""
                                             << fields[c] << "\", the sample's " << col.of(sample);
    }
  }
  const std::vector<std::string> last = CsvFields(lines.back());
  for (size_t a = 0; a < last.size(); ++a)
    for (size_t b = a + 1; b < last.size(); ++b)
      if (std::strtod(last[a].c_str(), nullptr) == std::strtod(last[b].c_str(), nullptr))
        return ::testing::AssertionFailure() << "the flight logs " << kCsvColumns[a].name
                                             << " and " << kCsvColumns[b].name << " alike: "
                                             << lines.back();
  const double ias = gWalk->sim().server().AircraftState().iasKt;
  const double tas = gWalk->sim().ReadValue<uint32_t>(0x02B8) / 128.0;
  if (std::fabs(std::strtod(last[1].c_str(), nullptr) - ias) > 0.01 ||
      std::fabs(std::strtod(last[3].c_str(), nullptr) - tas) > 0.5)
    return ::testing::AssertionFailure() << "the airspeeds are not the stand-in's " << ias
                                         << " and " << tas << " kt: " << lines.back();
  return ::testing::AssertionSuccess();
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
                   {"LOGGER",
                    46,
                    "SAVE LOG",
                    {Says("LOG SAVED AS"), Holds("the file the banner names holds the log's samples",
                                                 [] { return Explained(FlgWritten()); })},
                    [](UserWalk&) { NoteSaved(".flg"); }},
                   // The second of two saved logs read back in place of the one
                   // recording, which stops.
                   {"LOGGER",
                    68,
                    "LOAD LOG",
                    {Lists("LOADLOG"), Choose("#2"),
                     Holds("the log holds the second file's samples", LogIsTheSecondFile)},
                    SecondLogSaved},
                   // The logger samples once a second from now on (the spacing of the
                   // samples is walked in choices_walk_test.cpp).
                   {"LOGGER",
                    111,
                    "SAMPLE TIME",
                    {Lists("SAMPLE"), Choose("EVERY SECOND"),
                     Holds("one sample a second", [] { return LoggerRate == 1; })}},
                   {"LOGGER",
                    112,
                    "SAVE CSV LOG",
                    {Says("LOG SAVED AS"),
                     Holds("the file the banner names reads back: its header, every column of "
                           "every sample",
                           [] { return Explained(CsvWritten()); })},
                    [](UserWalk& w) {
                      Walked(w);
                      CsvFlight(w);
                    }},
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
  // The map of the map edition lies under its bar; the instructor
  // edition's bar lies over the main page, which hides the map.
  auto sw = [&](int slot, const char* caption, double (*setting)(), bool first,
                DrawnBy drawn = nullptr) {
    return EffectRow{
        bar, slot, caption,
        Switch(slot, std::string("BAR:") + caption, setting, first, mapEdition ? drawn : nullptr)};
  };
  std::vector<EffectRow> rows = {
      // A tenth nearer (0.9 times the zoom), then back out.
      {bar, 1, "ZOOM+", {Changes(Zoom, -36)}},
      {bar, 2, "ZOOM-", {Changes(Zoom, -40)}},
      sw(3, "AIRCR", AircraftHeading, true),
      {bar, 4, "FONT+", {Changes(FontSize, 1.0)}},
      {bar, 5, "FONT-", {Changes(FontSize, 0.9)}},
      sw(6, "NAVID", ShowID, false, VorLabels),
      sw(7, "NAMES", ShowName, true, VorLabels),
      sw(8, "FREQS", ShowFreq, false, VorLabels),
      sw(9, "AIRP", ShowAirp, false, AirportDrawn),
      sw(10, "RWY", ShowRwy, true, RunwayDrawn),
      sw(11, "VOR", ShowVOR, false, VorDrawn),
      sw(12, "NDB", ShowNDB, true, NdbDrawn),
      sw(13, "FIX", ShowFIX, true, FixDrawn),
      sw(14, "ILS", ShowILS, false, IlsDrawn),
      {bar,
       15,
       "MAP",
       {NoEffectByDesign("the world outline cannot be hidden unless the world background is on "
                         "(off at first run): every frame switches it back on")}},
      sw(16, "ROSE", ShowRose, false, RoseDrawn),
      sw(17, "PLAN", PlanMode, false),
      sw(18, "INFO", ShowInfo, false),
      // The heading steering armed towards the picked navaid (the caption
      // is not lit by it).
      {bar,
       19,
       "A/P",
       {Changes([] { return double(SteerArmed); }, 1), ThenPress("BAR:A/P"),
        Changes([] { return double(SteerArmed); }, 0)}},
      {bar, 20, "FIND", {Asks("FIND")}},
  };
  if (mapEdition) {
    rows.push_back({bar, 21, "MENU", {Changes([] { return double(MenuOpen); }, 1), Lit(21)}});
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
        {bar, 23, "HELP", {Changes([] { return double(HelpOpen); }, 1)}, nullptr, [](UserWalk& w) {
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
       {Changes([] { return double(BackGroundWorld); }, 1),
        Holds("the land's fill comes or goes on the map",
              [] {
                const int now = LandPixels();
                return std::abs(now - gCountBefore) > 1000;
              })},
       [](UserWalk&) { gCountBefore = LandPixels(); },
       PressAgain<26>},
  };
}

// An airport of the map's list by its code.
bool AirportListed(const char* code) {
  for (size_t k = 1; k < AirportIdx.size(); ++k) {
    const int32_t i = AirportIdx[k];
    if (i >= 1 && static_cast<size_t>(i) < Navaids.size() && Navaids[i].Ident.trimmed() == code)
      return true;
  }
  return false;
}
// A menu entry typed again to put back what its row changed: the
// minimum runway length 0 (0), the ATC airport VTWK (1).
template <int Row, int Back>
void MenuTypedBack(UserWalk& w) {
  if (!MenuOpen) w.Key(SDLK_ESCAPE);
  EXPECT_TRUE(w.PressMenuRow(Row));
  for (const Effect& e : Typed(Back == 0 ? "0" : "VTWK")) w.Key(static_cast<SDL_Keycode>(*e.value));
  w.Ticks(3);
}

std::vector<EffectRow> MenuRows(const std::string& menu, bool instructor) {
  // A switch of the menu: its check box ticked while on, after each press.
  auto sw = [&](int row, const char* label, double (*setting)(), bool first) {
    return EffectRow{menu, row, label, Switch(row, std::string("MENU:") + label, setting, first)};
  };
  std::vector<EffectRow> rows = {
      sw(
          1, "SHOW COMMAND BAR", [] { return double(CommandView); }, false),
      sw(
          2, "AUTOHIDE COMMAND BAR", [] { return double(AutohideCommand); }, true),
      sw(
          4, "DISABLE TCAS", [] { return double(DisableTCAS); }, true),
      sw(
          5, "DISABLE TCAS CALLSIGNS", [] { return double(DisableTCASCallSigns); }, true),
      sw(
          6, "DISABLE TITLEBAR", [] { return double(Settings.TitleHide); }, true),
      // The font smoothing steps on: none, lines, polygons.
      {menu, 7, "LINE SMOOTHING", {Changes([] { return double(Settings.FontSmooth); }, 2)}},
      // The box is ticked while the map is not full-screen (the instructor
      // edition starts full-screen, the map edition not).
      {menu, 8, "FULL SCREEN MAP",
       Switch(
           8, "MENU:FULL SCREEN MAP", [] { return double(!FullScreenMode); }, instructor)},
      sw(
          10, "CHECK FS FLIGHTPLANS", [] { return double(FSPlansCheck); }, false),
      {menu,
       11,
       ">NAVAID RANGE",
       {Holds("the NAVAID RANGE submenu", [] { return MenuName == "NAVAID RANGE"; }),
        ThenPress("400 NM"), Holds("400 NM chosen", [] { return Settings.NavaidRange == 400; })}},
      // 10000 ft: the walk's airport (9000 ft) is no longer one the map
      // offers; typed 0 again after.
      {menu, 12, ">MIN RWY LENGTH",
       Entered("MINRWYLEN", "10000",
               {Holds("runways up to 10000 ft left out: VTWK is no airport of the map",
                      [] { return MinRwyLen == 10000 && !AirportListed("VTWK"); })}),
       nullptr, MenuTypedBack<12, 0>},
      // Another navaid's code as the ATC airport: its place; VTWK again after.
      {menu, 14, ">ATC AIRPORT",
       Entered("REFAIRP", "MID",
               {Holds("the ATC airport is MID, at its place",
                      [] {
                        return Settings.RefAirportCode == "MID " &&
                               Settings.RefAirportPos1 == kVorLat &&
                               Settings.RefAirportPos2 == kVorLon;
                      })}),
       nullptr, MenuTypedBack<14, 1>},
      {menu,
       15,
       "(VTWK)",
       {NoEffectByDesign("the reference airport's code, shown; " + std::string(kNoAction))}},
      sw(
          16, "SHOW AIRCRAFT AS TARGET", [] { return double(Settings.AircraftTarget); }, true),
      sw(
          17, "SHOW AIRCRAFT SYMBOL", [] { return double(AircraftSymbol); }, true),
      sw(
          18, "SHOW AIRPORT CIRCLE", [] { return double(Settings.AirportCircle); }, true),
      sw(
          20, "FORCE BLACK BACKGROUND", [] { return double(InstBlack); }, true),
      sw(
          23, "GREEN BACKGROUND", [] { return double(Settings.BackGroundGreen); }, true),
      sw(
          24, "WHITE BACKGROUND", [] { return double(BackGroundWhite); }, true),
      sw(
          25, "BLUE BACKGROUND", [] { return double(BackGroundBlue); }, true),
      sw(
          27, "SHOW ALT CAPTURE POINT", [] { return double(Settings.AltCapturePoint); }, true),
      sw(
          28, "SMOOTH LAT/LON", [] { return double(SmoothLatLon); }, true),
      sw(
          29, "SMOOTH ZOOM", [] { return double(SmoothZoom); }, true),
      sw(
          30, "SET FS FREQ (CLICK)", [] { return double(AllowSetFrq); }, false),
  };
  if (!instructor) return rows;
  Append(rows, {
                   sw(
                       19, "DISABLE CROSSHAIR", [] { return double(DisableCrosshair); }, true),
                   sw(
                       31, "REPOSITION SETS FLIGHT FREEZE",
                       [] { return double(ForceFlightFreeze); }, true),
                   sw(
                       32, "3D BUTTONS", [] { return double(ThreeDButton); }, false),
                   // The bar drawn larger (its factor no longer 0), then back.
                   sw(
                       33, "LARGE INSTRUCTOR COMMAND BAR",
                       [] { return double(CommandbarFactor != 0); }, true),
                   sw(
                       34, "HIDE INSTRUCTOR COMMAND BAR",
                       [] { return double(HideInstructorCommand); }, true),
                   sw(
                       35, "SCRATCHPAD FULL", [] { return double(ScratchPadFull); }, false),
                   sw(
                       36, "SHOW OFFSETS", [] { return double(ShowOffsets); }, true),
                   sw(
                       37, "CONFIRM REPOSITION", [] { return double(ConfirmReposition); }, true),
                   sw(
                       38, "DISABLE EXIT", [] { return double(DisableExit); }, true),
                   sw(
                       39, "DISABLE MENU", [] { return double(DisableMenu); }, true),
                   sw(
                       40, "DISABLE SIMRATE", [] { return double(DisableSimRate); }, true),
                   sw(
                       41, "DISABLE VIEW", [] { return double(DisableView); }, true),
                   {menu, 42, "EXIT MENU", {Changes([] { return double(MenuOpen); }, 0)}},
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
       {Repeating(WritesWhere(0x0350, 2, "a NAV frequency", NavFrequency)),
        Repeating(WritesWhere(0x0352, 2, "a NAV frequency", NavFrequency)),
        WritesEachCycle(0x0388, 2, 1023), Offers("STOP SCAN"), ThenPress("STOP SCAN"),
        Offers("START SCAN")}},
      // The stations found are forgotten. NAV1 receives whatever it is
      // tuned to while the stand-in reports a signal (0x0C4B): a scan of
      // 5 s finds a station first (held 3 s), the signal then off.
      {"SCAN",
       18,
       "SCAN RESET",
       {Holds("the list of stations found is empty",
              [] {
                for (const std::string& e : ScanList)
                  if (!e.empty()) return false;
                return true;
              })},
       [](UserWalk& w) {
         w.sim().SeedValue<uint8_t>(0x0C4B, 1);
         PressFirst(w, "START SCAN");
         w.Ticks(50);
         PressFirst(w, "STOP SCAN");
         w.sim().SeedValue<uint8_t>(0x0C4B, 0);
         w.Ticks(2);
       }},
  };
}

}  // namespace

std::vector<NavaidRecord> EffectWorld() {
  // In ascending latitude, as the database holds its records.
  return {Vor("SUD", 46.95, 8.02, 113.10f),
          Record("NDB", "NX", "NX", kNdbLat, kNdbLon, 350, 0, 0, 40),
          Record("RWE", "03 /21  VTWK", "03", kThreshold03Lat, kThreshold03Lon,
                 static_cast<float>(kRunwayElevation), kRunwayHdg, 150, 9000),
          Vor("MID", kVorLat, kVorLon, 114.20f),
          Record("RWY", "03 /21", "VTWK", kRunwayLat, kRunwayLon, 0, kRunwayHdg, 150, 9000),
          Record("ICA", "", "VTWK", kRunwayLat, kRunwayLon, 0, 0, 9000, 0),
          Record("RWE", "21 /03  VTWK", "21", kThreshold21Lat, kThreshold21Lon,
                 static_cast<float>(kRunwayElevation), kRunwayHdg + 180, 150, 9000),
          Record("ILS", "VTWK 03", "IVTW", kThreshold21Lat, kThreshold21Lon, 110.10f, kRunwayHdg),
          Record("FIX", "KILO", "KILO", kFixLat, kFixLon, 0, 0, 0, 40),
          Vor("NOR", 47.05, 8.03, 115.30f)};
}

std::vector<std::vector<std::string>>& OpenedFiles() {
  static std::vector<std::vector<std::string>> opened;
  return opened;
}

std::set<std::string>& BannersSeen() {
  static std::set<std::string> seen;
  return seen;
}

std::string& HoldsWhy() {
  static std::string why;
  return why;
}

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
                          FailPagesRows,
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
    Append(all, RemoteRows());
    return all;
  }();
  return rows;
}

}  // namespace vt_test
