// The simulated systems of aircraft type "737": 14 failure rows of the
// electrical and hydraulic chapters and the reset rows, which also undo
// engine and APU fires and code 2900031 (codes it has no rows for). No
// timers; it writes neither "ataset" nor "atamode".
#include "app/instructor/systems/ata_rules.h"
#include "app/instructor/systems/ata_systems.h"
#include "app/instructor/systems/systems_state.h"

namespace {

using Op = AtaOp;
using Cond = AtaCondition;

// Set leaves no entry in the fault table, so it needs no Release afterwards; Hold does. Values are
// placed by position in AtaAction, as the nullptrs show.
AtaAction Set(const char* n, int32_t v) { return {Op::Set, n, nullptr, nullptr, v}; }
AtaAction Hold(const char* n, int32_t v) { return {Op::Hold, n, nullptr, nullptr, v}; }
AtaAction Release(const char* n) { return {Op::Release, n}; }
// The generator is set to 0 (plainly, not held) while its bus reads 0.
AtaAction GenOffWhenBusDead(const char* gen, const char* bus) {
  // A bus that cannot be read counts as neither dead nor live, and the generator is then left
  // alone.
  return {Op::SetWhenClear, gen, bus, nullptr, 0};
}
// While the failure lasts, the overheat comes and goes with the pump: a pump reading 1 holds it at
// 1, and switching the pump off releases it on the next pass that reads 0.
AtaAction OvhtFollows(const char* ovht, const char* pump) { return {Op::OvhtFollows, ovht, pump}; }

const std::vector<AtaRow>& Rows() {
  // Code 2400021 holds Drive1 at once, but Gen1 goes to 0 only on passes where GenBus1 reads 0.
  // The table is built once, on the first call.
  static const std::vector<AtaRow> rows = {
      {2400010, Cond::None, {Hold("BattDischarge", 1)}},
      {2400021, Cond::None, {Hold("Drive1", 1), GenOffWhenBusDead("Gen1", "GenBus1")}},
      {2400022, Cond::None, {Hold("Drive2", 1), GenOffWhenBusDead("Gen2", "GenBus2")}},
      {2400030, Cond::None, {Hold("ElecFault", 1)}},
      {2400040, Cond::None,
       {GenOffWhenBusDead("Gen1", "GenBus1"), GenOffWhenBusDead("Gen2", "GenBus2")}},
      {2400070, Cond::None, {Hold("TRUnitFault", 1)}},
      {2900011, Cond::None, {Hold("HydEng1Fault", 1)}},
      {2900012, Cond::None, {Hold("HydElec2Fault", 1)}},
      {2900013, Cond::None, {Hold("HydElec1Fault", 1)}},
      {2900014, Cond::None, {Hold("HydEng2Fault", 1)}},
      {2900021, Cond::None, {OvhtFollows("HydElec2Ovht", "HydElec2")}},
      {2900022, Cond::None, {OvhtFollows("HydElec1Ovht", "HydElec1")}},
      {2900060, Cond::None, {Hold("StbyHydLowP", 1)}},
      {2900070, Cond::None, {Hold("StbyHydLowQ", 1)}},
  };
  return rows;
}

const std::vector<AtaResetRow>& ResetRows() {
  // Gen1 and Gen2 have no release here because their rows only set them. Both bounds of a row are
  // inclusive, so the wide engine range takes in 7000001 and 7999999 themselves.
  static const std::vector<AtaResetRow> rows = {
      {2400010, 2400010, {Release("BattDischarge")}},
      {2400021, 2400021, {Release("Drive1")}},
      {2400022, 2400022, {Release("Drive2")}},
      {2400030, 2400030, {Release("ElecFault"), Set("ElecFault", 0)}},
      {2400040, 2400040, {Release("ElecFault"), Set("ElecFault", 0)}},
      {2400070, 2400070, {Release("TRUnitFault")}},
      {2900011, 2900011, {Release("HydEng1Fault")}},
      {2900012, 2900012, {Release("HydElec2Fault")}},
      {2900013, 2900013, {Release("HydElec1Fault")}},
      {2900014, 2900014, {Release("HydEng2Fault")}},
      {2900021, 2900021, {Release("HydElec2Ovht")}},
      {2900022, 2900022, {Release("HydElec1Ovht")}},
      {2900060, 2900060, {Release("StbyHydLowP")}},
      {2900070, 2900070, {Release("StbyHydLowQ")}},
      {7000001, 7999999,
       {Set("fireextinguished", 0), Set("fireout", 0), Release("firesolenoideng1"),
        Release("firelight1"), Release("firesolenoideng2"), Release("firelight2")}},
      {4900010, 4900010,
       {Release("firesolenoidapu"), Set("fireextinguished", 0), Set("apufirehandlepull", 0),
        Set("fireout", 0)}},
      {4900020, 4900020,
       {Release("firesolenoidapu"), Set("fireextinguished", 0), Set("apufirehandlepull", 0),
        Set("fireout", 0)}},
      {2900031, 2900031, {Release("HydEng1Fault"), Release("HydElec2Fault"), Release("HydPtuFault")}},
  };
  return rows;
}

}  // namespace

void AtaSystems737() {
  const std::optional<int32_t> code = ReadAtaCode();
  // An unreadable code ends the pass before LastAtaCode737 changes, so AtaSystemsResetPending goes
  // on reporting a reset that is still due.
  if (!code) return;
  // ActiveAtaCode is shared with the "320" pass, while the last code is kept per type, so each
  // type detects the end of its own failures.
  ActiveAtaCode = *code;
  RunAtaRows(Rows(), ActiveAtaCode);
  // Runs only on the change to 0: after 2400021, the first pass with 0 releases Drive1 and the
  // next finds both codes 0. The nullptr means no extra type step.
  if (ActiveAtaCode == 0 && LastAtaCode737 != 0) RunAtaReset(ResetRows(), LastAtaCode737, nullptr);
  // Stored after the test above, which needs the previous pass's code to know what ended.
  LastAtaCode737 = ActiveAtaCode;
}
