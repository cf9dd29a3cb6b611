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
#include "app/core/text_case.h"
#include "app/core/text_utils.h"
#include "app/core/value_cache.h"
#include "app/instructor/failures/failure_engine.h"
#include "app/instructor/failures/failure_items_state.h"
#include "app/instructor/failures/failure_read_back.h"
#include "app/instructor/failures/item_states.h"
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

// The systems' rules as with no ATA failure seen yet.
void RulesStartAfresh() {
  ActiveAtaCode = LastAtaCode320 = LastAtaCode737 = 0;
  FireDelayStart = 0;
  ApuFailState = 0;
  ApuFailSince = ApuRunSince = 0;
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
  RulesStartAfresh();
}

// The systems' rules follow the ATA code they last saw: they go on only
// while the simulator still holds that code (or they saw none). Any other
// code means the failure they followed ended there meanwhile: taking it
// back again here would write its reset to the simulator.
bool RulesFollowTheSimulator() {
  const std::optional<double> code = ReadNow(kAtaCode, 4);
  for (const int32_t last : {LastAtaCode320, LastAtaCode737})
    if (last != 0 && (!code || static_cast<int32_t>(*code) != last)) return false;
  return true;
}

std::string Names(const std::vector<std::string>& entries) {
  std::string s;
  for (const std::string& e : entries) s += (s.empty() ? "" : ", ") + FailureName(e);
  return s;
}

// The failures the simulator no longer holds are reset here only: their
// entries, their ATA item and their fault slots go, nothing is written.
void KeepWhatTheSimulatorHolds(const FailuresReadBack& back, bool rulesGoOn) {
  std::string states;
  for (const std::string& e : back.held) states += e + "#";
  ItemStates = states;
  FaultBlock = back.slots;
  for (const std::string& e : back.gone) {
    const std::string label = UpperCaseText(ItemName(e));
    AtaRaised.erase(label);
    if (AtaItemLabel == label) {
      AtaItems[1].Active = false;
      AtaItemLabel.clear();
    }
  }
  // The words of before belong to an ATA failure still in effect.
  if (!AnyAtaLineArmed()) AtaBefore.reset();
  if (!rulesGoOn) RulesStartAfresh();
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

// Failure by failure (failure_read_back.h): what the simulator connected
// still holds stays in effect; what it does not is reset here, writing
// nothing. Holding none of them, it is a new simulator (or one whose crew
// reset them all): everything is reset as at a restart.
void ReadBackFailures() {
  FailuresWaiting = false;
  const std::optional<FaultSlots> sim = SimulatorFaultSlots();
  const bool rulesGoOn = sim && RulesFollowTheSimulator();
  const FailuresReadBack back = sim ? ReadBackFromSimulator(*sim, rulesGoOn) : FailuresReadBack{};
  const bool anyHeld = !back.held.empty() || std::any_of(back.slots.begin(), back.slots.end(),
                                                         [](uint32_t slot) { return slot != 0; });
  if (!anyHeld) {
    ResetFailuresHere();
    ShowStatus("FAILURES RESET: NOT IN SIMULATOR", kRefusalSeconds);
    WriteLog("failures reset: the simulator connected does not hold them");
    return;
  }
  FailuresLink = WorkLinkNow();
  KeepWhatTheSimulatorHolds(back, rulesGoOn);
  if (back.gone.empty()) {
    ShowStatus("FAILURES: HELD BY SIMULATOR", kRefusalSeconds);
    WriteLog("failures held by the simulator connected: kept active");
    return;
  }
  const std::string gone = Names(back.gone);
  ShowStatus(gone + " RESET: NOT IN SIMULATOR", kRefusalSeconds);
  std::string held = Names(back.held);
  WriteLog("failures reset: the simulator connected does not hold " + gone +
           (held.empty() ? std::string() : "; it holds " + held + ": kept active"));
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
