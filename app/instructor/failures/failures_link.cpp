#include "app/instructor/failures/failures_link.h"

#include <algorithm>
#include <optional>

#include "app/core/aircraft_state.h"
#include "app/core/fault_slots.h"
#include "app/core/fault_slots_state.h"
#include "app/core/housekeeping_state.h"
#include "app/core/link_work.h"
#include "app/core/run_log.h"
#include "app/core/sim_control_state.h"
#include "app/core/status_line.h"
#include "app/core/text_utils.h"
#include "app/core/value_cache.h"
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

// What the simulator read now holds of the failures: its fault slots as
// the station last wrote them. Slots the station never filled say nothing.
bool SimulatorHoldsTheFailures() {
  bool any = false;
  for (int i = 0; i < 16; ++i) {
    if (FaultBlock[i] == 0) continue;
    any = true;
    const std::optional<double> v = ReadNow(kFaultSlotsAt + 4 * i, 4);
    if (!v) return false;
    const auto held = static_cast<uint32_t>(static_cast<int64_t>(*v));
    if (held != FaultBlock[i]) return false;
  }
  return any;
}

// At the loss: what has written nothing goes, what has is kept.
void KeepOrDropAtTheLoss() {
  const bool written =
      SystemsWanted ||
      std::any_of(FaultBlock.begin(), FaultBlock.end(), [](uint32_t slot) { return slot != 0; }) ||
      !AtaRaised.empty();
  if (!written) {
    const bool onlyAReset = FailResetPending && !ConditionsSet();
    ResetFailuresHere();
    DropWorkOfLostLink(onlyAReset ? "RESET FAIL" : "ARMED FAILURES");
    return;
  }
  if (FailResetPending) {
    FailResetPending = false;
    DropWorkOfLostLink("RESET FAIL");
  }
  // The systems' rules start again from the simulator read back.
  SystemsSince = SystemsIdleSince = 0;
  FailuresWaiting = true;
  KeepWorkOfLostLink("FAILURES");
}

void ReadBackFailures() {
  FailuresWaiting = false;
  if (SimulatorHoldsTheFailures()) {
    FailuresLink = WorkLinkNow();
    ShowStatus("FAILURES: HELD BY SIMULATOR", kRefusalSeconds);
    WriteLog("failures held by the simulator connected: kept active");
    return;
  }
  ResetFailuresHere();
  ShowStatus("FAILURES RESET: NOT IN SIMULATOR", kRefusalSeconds);
  WriteLog("failures reset: the simulator connected does not hold them");
}

struct FillFailuresDrop {
  FillFailuresDrop() { FailuresWork.dropIfLost = DropFailuresOfLostLink; }
} fillFailuresDrop;

}  // namespace

void DropFailuresOfLostLink() {
  if (!FailuresInEffect()) {
    FailuresLink = WorkLinkNow();
    FailuresWaiting = false;
    return;
  }
  if (WorkLinkHolds(FailuresLink)) return;
  if (!FailuresWaiting) {
    KeepOrDropAtTheLoss();
    if (!FailuresWaiting) return;
  }
  // The simulator connected now is read once its aircraft has been: the
  // first poll of the link has filled the value cache's pages afresh.
  if (FsConnected && AircraftReadSession == LinkSession) ReadBackFailures();
}
