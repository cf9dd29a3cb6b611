#include "app/instructor/menu_ops/menu_op.h"

#include <array>
#include <optional>

#include "app/core/link_wrappers.h"
#include "app/core/value_cache.h"
#include "app/instructor/gear_lever.h"
#include "app/navdata/page_grid_state.h"
#include "app/instructor/page_helpers.h"
#include "app/ui/reposition_request.h"
#include "app/ui/reposition_state.h"
#include "app/core/housekeeping_state.h"
#include "app/gfx/overlay_state.h"
#include "app/ui/dialog_open.h"
#include "app/ui/reference_state.h"

namespace {

constexpr int16_t kRunwaySlot = 159;        // the POSITION page's runway item
constexpr int32_t kGearLever = 0x0BE8;      // 0 up, 16383 down
constexpr int32_t kGearDown = 16363;        // the value this item has always written
constexpr int32_t kDisplayWord = 0x0510;    // one bit per cockpit display; set = on

struct DisplayBit {
  const char* name;
  int16_t value;
};
constexpr std::array<DisplayBit, 8> kDisplayBits{{{"ENG/UPPER", 8},
                                                  {"ENG/LOWER", 16},
                                                  {"CAPT/ND", 4},
                                                  {"CAPT/PFD", 2},
                                                  {"F.O./ND", 64},
                                                  {"F.O./PFD", 32},
                                                  {"CAPT/FMC", 512},
                                                  {"F.O./FMC", 1024}}};

}  // namespace

void MenuOp(std::string& page, int16_t slot) {
  if (slot < 0 || slot >= kPageSlots) return;  // no cell of the grid
  const std::string label = SlotText(slot);
  if (page == "ENVIRONMENT") EnvironmentItems(slot, label);
  if (page == "VIEW") return ViewItems(page, label);
  if (page == "CONFLICT") ConflictItems(slot, label);
  if (page == "FAIL" && !FailItems(page, slot, label)) return;
  if (page == "POSITION") PositionItems(slot);
  if (page == "DISPLAYS") DisplaysItems(label);
}

void PositionItems(int16_t slot) {
  if (slot != kRunwaySlot) return;
  RequestReposition("RUNWAY");
  PendingLat = RefLat;
  PendingLon = RefLon;
  PendingHdg = RefHdg;
  PendingAlt = 1;  // on the ground: the step machine takes 1 ft on a runway as such
  if (!GearDownNow()) return;  // lowered with the move
  LinkWriteL(kGearLever, kGearDown);
  SetGear(1);
}

void DisplaysItems(const std::string& label) {
  // A toggle flips one bit of the simulator's word as it is now: from a word
  // never read it would clear every other display.
  const std::optional<double> now = ReadNow(kDisplayWord, 2);
  if (!now) return;
  auto word = static_cast<int16_t>(*now);
  for (const DisplayBit& d : kDisplayBits) {
    if (!Has(label, d.name)) continue;
    word = static_cast<int16_t>(word ^ d.value);
    LinkWriteI(kDisplayWord, word);
    // A second toggle before the page is fetched again starts from this one.
    ShadowCachedByte(kDisplayWord, static_cast<uint8_t>(word & 0xFF));
    ShadowCachedByte(kDisplayWord + 1, static_cast<uint8_t>((word >> 8) & 0xFF));
  }
}

void OpenEntry(std::string_view command, std::string_view prompt, int16_t maxLen) {
  AskForValue(command, prompt, maxLen, std::nullopt);
}
