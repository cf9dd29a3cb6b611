// The speed, page-hook, receiver-entry, fuel-freeze and rate steps of the
// item selection.
#include "app/instructor/selection/item_steps.h"

#include <array>
#include <cmath>

#include "app/core/convert.h"
#include "app/core/link_wrappers.h"
#include "app/core/setters_state.h"
#include "app/core/startup_state.h"
#include "app/core/status_line.h"
#include "app/core/value_cache.h"
#include "app/gfx/object_load.h"
#include "app/instructor/fuel/tank_tables.h"
#include "app/instructor/page_helpers.h"
#include "app/ui/reposition_state.h"
#include "app/instructor/selection/selection_state.h"
#include "app/instructor/training/sessions_page.h"
#include "app/ui/dialog_open.h"

namespace {

bool Contains(std::string_view text, std::string_view part) {
  return ItemHas(text, part);
}

constexpr int32_t kIasOffset = 0x0558;  // reposition airspeed, knots, 2 bytes


}  // namespace

void AirspeedItems(std::string_view item) {
  if (!Contains(item, "IAS")) return;
  if (item.starts_with("FORCE IAS ")) AskForValue("SETIASNOW", "FORCE SPEED#", 3, "");
  if (item.starts_with("DEFAULT IAS ")) AskForValue("SETIAS", "SET DEFAULT SPEED#", 3, "");
  for (int16_t knots : {150, 200, 250, 300}) {
    if (!item.starts_with("IAS " + std::to_string(knots))) continue;
    RepositionIAS = knots;
    LinkWriteI(kIasOffset, knots);
  }
}

void PageHookItems(std::string_view item) {
  if (CurrentPage == "SESSIONS") SessionsPage(item);
  // The CHECK SYSTEM page's trap takes its items and does nothing with them.
  if (CurrentPage == "OBJECTS") LoadObjectFile(std::string(item));
}

void InstrumentEntries(int32_t slot) {
  if (CurrentPage != "INSTRUMENTS") return;
  static constexpr std::array<const char*, 4> kPrompts{"FREQ/ID VOR1", "FREQ/ID VOR2",
                                                       "FREQ/ID ADF1", "FREQ/ID ADF2"};
  if (slot < 23 || slot > 26) return;
  // The entry's command tunes nothing (no receiver command of that name).
  AskForValue("FRQINPUT", kPrompts[slot - 23], 6);
}

void FuelFreezeItem() {
  if (!LoadPageMode) {
    // The levels of the moment: a freeze captured from pages never read
    // would drain every tank on the next write-back. Read as a write's
    // value (ReadNow), so that with no simulator the press is refused.
    bool fetched = true;
    for (int tank = 1; tank <= 11; ++tank)
      fetched = fetched && ReadNow(TankLevelOffset(tank), 4).has_value();
    if (!fetched) {
      ShowStatus("FUEL LEVELS NOT READ YET");
      return;
    }
  }
  LoadPageMode = !LoadPageMode;
  if (!LoadPageMode) return;  // turning off keeps the captured levels
  for (int tank = 1; tank <= 11; ++tank) {
    const double raw = ReadSimOr0(TankLevelOffset(tank), 4);
    FrozenFuel[tank] = static_cast<int32_t>(RoundHalfEven(raw / 128 / 655.36));
  }
}

bool SimRateItem(std::string_view item) {
  if (!Contains(item, "SIM RATE")) return false;
  OpenMessageList("SIM RATE", "NORMAL FLIGHT&SIM RATE 2 X&SIM RATE 4 X&SIM RATE 8 X&");
  return true;
}
