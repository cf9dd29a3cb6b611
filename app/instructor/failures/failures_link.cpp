#include "app/instructor/failures/failures_link.h"

#include <algorithm>

#include "app/core/fault_slots_state.h"
#include "app/core/housekeeping_state.h"
#include "app/core/link_work.h"
#include "app/core/sim_control_state.h"
#include "app/core/text_utils.h"
#include "app/instructor/failures/failure_items_state.h"
#include "app/instructor/systems/systems_state.h"

namespace {

bool ConditionsSet() {
  return FailSpeed != 0 || FailAltMsl != 0 || FailAltAgl != 0 || FailSeconds != 0;
}

// Something of the failures has been, or is about to be, written to the
// simulator of FailuresLink.
bool FailuresInEffect() {
  const bool slotsUsed = std::any_of(FaultBlock.begin(), FaultBlock.end(),
                                     [](uint32_t slot) { return slot != 0; });
  const bool armed = !std::string(TrimBlanks(ItemStates)).empty();
  return SystemsWanted || FailResetPending || slotsUsed || !AtaRaised.empty() ||
         AtaBefore.has_value() || LastAtaCode320 != 0 || LastAtaCode737 != 0 ||
         (armed && ConditionsSet());
}

void ResetFailuresHere() {
  ItemStates.clear();
  SystemsWanted = false;  // the malfunction
  // Nor do the systems run on for their 3 s: a simulator may connect in
  // between.
  SystemsSince = SystemsIdleSince = 0;
  FailResetPending = false;
  FailSpeed = FailAltMsl = FailAltAgl = 0;
  FailSeconds = 0;
  FaultBlock.fill(0);
  AtaRaised.clear();
  if (!AtaItemLabel.empty()) AtaItems[1].Active = false;
  AtaItemLabel.clear();
  AtaBefore.reset();
  // The systems' rules would take the ended ATA failure back on the next
  // simulator: they start again from no failure.
  ActiveAtaCode = LastAtaCode320 = LastAtaCode737 = 0;
  FireDelayStart = 0;
  ApuFailState = 0;
  ApuFailSince = ApuRunSince = 0;
}

}  // namespace

void DropFailuresOfLostLink() {
  if (!FailuresInEffect()) {
    FailuresLink = WorkLinkNow();
    return;
  }
  if (WorkLinkHolds(FailuresLink)) return;
  ResetFailuresHere();
  DropWorkOfLostLink("FAILURES RESET");
}
