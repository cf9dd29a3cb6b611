#include "app/instructor/pages/placed_items.h"

#include <string>

#include "app/core/hold_state.h"
#include "app/core/setters_state.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/instructor/lists/instructor_lists.h"
#include "app/instructor/load_fuel_state.h"
#include "app/instructor/page_actions.h"
#include "app/instructor/page_helpers.h"
#include "app/instructor/page_registry.h"
#include "app/instructor/selection/map_buttons.h"
#include "app/navdata/page_grid_state.h"
#include "app/ui/dialog_open.h"
#include "app/ui/reposition_state.h"

namespace {

struct PlacedItem {
  const char* page;     // "MAIN" stands for the main page ("" or "MAIN")
  int slot;
  const char* label;    // with its markers; "$" is added while lit() holds
  bool (*lit)() = nullptr;            // nullptr: never lit
  void (*press)(int slot) = nullptr;  // nullptr: the item selection gets `item`
  const char* item = nullptr;
  bool (*shown)() = nullptr;          // nullptr: always on its page
};

// The item selection, as a page cell would reach it.
void Select(const PlacedItem& p, int slot) {
  PageMenuSel(p.item, static_cast<int16_t>(slot));
}

// The fuel-tank selector settings by position (value 13 names nothing and
// is left out, so option 14 is value 14).
constexpr const char* kTankSelectorOptions =
    "NONE&ALL&LEFT&RIGHT&LEFT AUX&RIGHT AUX&CENTER&CENTER 2&CENTER 3&EXTERNAL 1&"
    "EXTERNAL 2&RIGHT TIP&LEFT TIP&CROSSFEED L TO R&CROSSFEED R TO L&";

// The fuel entries, in the unit the page shows; "#" offers the keypad.
void AskFuelTotal(int) {
  AskForValue("TOTAL", WeightKG ? "FUEL TOTAL KGS#" : "FUEL TOTAL LBS#", 6, "");
}
void AskFillRate(int) {
  AskForValue("FILLRATE", WeightKG ? "FILL RATE KG/MIN#" : "FILL RATE LB/MIN#", 5, "");
}
void OpenTankSelector(int) {
  OpenMessageList("TANK SELECTOR", kTankSelectorOptions);
}
void OpenSimulationRate(int) {
  OpenMessageList("SIMULATION RATE", "NORMAL FLIGHT&SIM RATE 2 X&SIM RATE 4 X&SIM RATE 8 X&");
}

bool FuelView() {
  return !PayloadPage;
}

constexpr PlacedItem kItems[] = {
    // The main page, around the page index and clear of the map's middle:
    // the simulator's holds below it, the rate and the exit (which asks
    // about a simulator shutdown in full-screen mode) above it.
    // The holds light from what the simulator is in (app/core/hold_state.h).
    {"MAIN", SlotAt(6, 19), "FLT/FREEZE@", [] { return HoldLit(kHoldFlightFreeze); }, nullptr,
     "FLT FREEZE"},
    {"MAIN", SlotAt(7, 19), "FREEZE@", [] { return HoldLit(kHoldPaused); }, nullptr, "FREEZE"},
    {"MAIN", SlotAt(8, 19), "SLEW/MODE@", [] { return HoldLit(kHoldSlew); }, nullptr, "SLEW"},
    {"MAIN", SlotAt(7, 1), "SIMULATION/RATE@", nullptr, OpenSimulationRate, nullptr,
     [] { return !DisableSimRate; }},
    {"MAIN", SlotAt(8, 1), "EXIT@", nullptr, nullptr, "EXIT"},
    // The position presets of the reference runway and the saved
    // positions. The runway preset (at the runway's elevation) sits under
    // the page's own RUNWAY item of slot 159 (position_page.cpp), which
    // places the aircraft 1 ft up, as the older handler did.
    {"POSITION", SlotAt(0, 3), "2500 FT/(L)@", nullptr, nullptr, "2500 FT (L)"},
    {"POSITION", SlotAt(1, 3), "2500 FT/(R)@", nullptr, nullptr, "2500 FT (R)"},
    {"POSITION", SlotAt(0, 7), "15 NM@", nullptr, nullptr, "15 NM"},
    {"POSITION", SlotAt(1, 7), "10 NM@", nullptr, nullptr, "10 NM"},
    {"POSITION", SlotAt(2, 7), "7 NM@", nullptr, nullptr, "7 NM"},
    {"POSITION", SlotAt(3, 7), "4 NM@", nullptr, nullptr, "4 NM"},
    {"POSITION", SlotAt(4, 7), "2 NM@", nullptr, nullptr, "2 NM"},
    {"POSITION", SlotAt(0, 11), "AIRWORK/10000 FT@", nullptr, nullptr, "AIRWORK 10000 FT"},
    {"POSITION", SlotAt(1, 11), "AIRWORK/25000 FT@", nullptr, nullptr, "AIRWORK 25000 FT"},
    {"POSITION", SlotAt(6, 5), "HOLD L@", nullptr, nullptr, "HOLD L"},
    {"POSITION", SlotAt(8, 5), "HOLD R@", nullptr, nullptr, "HOLD R"},
    {"POSITION", SlotAt(7, 7), "RUNWAY/ELEVATION@", nullptr, nullptr, "RUNWAY"},
    {"POSITION", SlotAt(6, 11), "LOAD/POSITION@", nullptr, nullptr, "LOAD POSITION"},
    {"POSITION", SlotAt(7, 11), "SAVE/POSITION@", nullptr, nullptr, "SAVE POSITION"},
    // The simulator's flight plans, one to load, under the map's airport,
    // runway and gate choices.
    {"MAP", SlotAt(1, 18), "LOAD/FS PLAN@", nullptr, [](int) { OpenFlightPlanList(); }, nullptr},
    // The pushback beside the slew controls: the aircraft moved on the
    // ground. Each turn is lit while it is the command given.
    {"SLEW", SlotAt(8, 3), "PUSHBACK@", [] { return TurnCount > 0; }, nullptr, "PUSHBACK"},
    {"SLEW", SlotAt(8, 7), "TURN/LEFT@", [] { return TurnCount == 1; }, nullptr, "LEFT^"},
    {"SLEW", SlotAt(8, 11), "STRAIGHT@", [] { return TurnCount == 2; }, nullptr, "CENTER^"},
    {"SLEW", SlotAt(8, 15), "TURN/RIGHT@", [] { return TurnCount == 3; }, nullptr, "RIGHT^"},
    // The logs beside the flight logger's own controls: the run log, and
    // the logbook and flights the logger writes.
    {"LOGGER", SlotAt(6, 1), "VIEW/APPLOG@", nullptr, [](int) { FileViewButtons("VIEW APPLOG"); },
     nullptr},
    {"LOGGER", SlotAt(7, 1), "VIEW/LOGBOOK@", nullptr, [](int) { FileViewButtons("VIEW LOGBOOK"); },
     nullptr},
    {"LOGGER", SlotAt(8, 1), "VIEW/FLIGHTS@", nullptr, [](int) { FileViewButtons("VIEW FLIGHTS"); },
     nullptr},
    // The approach monitor's report and the reset of its points and plot.
    {"APPROACH", SlotAt(0, 3), "REPORT@", nullptr, nullptr, "REPORT"},
    {"APPROACH", SlotAt(0, 7), "RESET/DATA@", nullptr, nullptr, "RESET DATA"},
    // The aircraft file of the flight model.
    {"FLIGHT MODEL", SlotAt(0, 3), "EDIT/AIRCRAFT.CFG@", nullptr,
     [](int) { FileViewButtons("EDIT AIRCRAFT.CFG"); }, nullptr},
    // The fuel view of LOAD/FUEL: the fill entries under the fill settings
    // and the tank selector's setting (slot 2) opening its list.
    {"LOAD/FUEL", SlotAt(4, 16), "FILL/TOTAL@", nullptr, AskFuelTotal, nullptr, FuelView},
    {"LOAD/FUEL", SlotAt(4, 18), "FILL/RATE@", nullptr, AskFillRate, nullptr, FuelView},
};

bool OnPage(const PlacedItem& p, std::string_view page) {
  return std::string_view(p.page) == "MAIN" ? IsMainPage(page) : page == p.page;
}

bool Shown(const PlacedItem& p) {
  return !p.shown || p.shown();
}

}  // namespace

void PlacedItemsSection() {
  for (const PlacedItem& p : kItems) {
    if (!OnPage(p, CurrentPage) || !Shown(p)) continue;
    const bool lit = p.lit && p.lit();
    SetSlot(p.slot, std::string(p.label) + (lit ? "$" : ""));
  }
}

bool PlacedItemClick(std::string_view page, int slot) {
  // The tank selector's setting is the page's own cell (slot 2 of the fuel
  // view): a press on it offers the settings.
  if (page == "LOAD/FUEL" && !PayloadPage && slot == SlotAt(0, 2)) {
    OpenTankSelector(slot);
    return true;
  }
  for (const PlacedItem& p : kItems) {
    if (p.slot != slot || !OnPage(p, page) || !Shown(p)) continue;
    if (p.press) {
      p.press(slot);
    } else {
      Select(p, slot);
    }
    return true;
  }
  return false;
}
