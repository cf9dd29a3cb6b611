#include "app/instructor/item_selection.h"

#include "app/core/housekeeping_state.h"
#include "app/core/startup_state.h"
#include "app/core/step_guard.h"
#include "app/instructor/page_helpers.h"
#include "app/instructor/position_presets.h"
#include "app/instructor/selection/item_steps.h"
#include "app/instructor/systems/procedures.h"
#include "app/ui/reposition_request.h"

namespace {
// The preset names the POSITION page offers, each followed by "#".
constexpr std::string_view kPositionPageTargets =
    "2500 FT (L)#2500 FT (R)#10000 FT#25000 FT#4 NM#7 NM#10 NM#15 NM#RUNWAY#HOLD L#HOLD R#";
}  // namespace

void IMenuSel(std::string& item, int32_t slot, std::string_view text) {
  // A copy first: the caller may pass RepositionTarget itself as the text.
  if (!text.empty()) item = std::string(text);
  const std::string chosen = item;
  const bool pageTarget =
      CurrentPage == "POSITION" && kPositionPageTargets.find(chosen) != std::string_view::npos;
  // An airborne preset with no simulator to take it would be written
  // unseen, or long after, to wherever the link comes back: refused, as
  // the hold buttons are. A preset pressed while a reposition places the
  // aircraft would change the target under it: refused too. Both before
  // anything of it is stored.
  if (IsAirbornePreset(chosen) && RefuseMoveWithoutSimulator(chosen)) return;
  if ((pageTarget || IsPositionPreset(chosen)) && RefuseRepositionUnderWay(chosen)) return;
  RunStep([&] { AirspeedItems(chosen); });
  if (pageTarget) RepositionTarget = chosen;
  RunStep([&] { PageHookItems(chosen); });
  // The CONTROL page's cold-and-dark, APU and engine start buttons.
  if (CurrentPage == "CONTROL") RunStep([&] { RequestProcedureForItem(chosen); });
  RunStep([&] { InstrumentEntries(slot); });
  if (ItemHas(chosen, "FUEL/FREEZE")) RunStep([] { FuelFreezeItem(); });
  if (SimRateItem(chosen)) return;
  RunStep([&] {
    if (!ExactItem(chosen)) PositionPreset(chosen);
  });
}
