// The simulated systems of aircraft type "320": 29 failure rows (engines,
// fuel pumps and crossfeed, hydraulics, generators, fires), the APU start
// failure (code 4900030, apu_start_failure.cpp) and the reset rows.
#include "app/instructor/systems/ata_rules.h"
#include "app/instructor/systems/ata_systems.h"
#include "app/instructor/systems/apu_start_failure.h"
#include "app/instructor/systems/systems_state.h"
#include "app/core/sys_vars.h"

namespace {

using Op = AtaOp;
using Cond = AtaCondition;

// The braces fill AtaAction by position (op, name, other, third, value, offset), so the nullptrs
// are needed to reach value. A change in the order of its fields must be followed in these
// helpers.
AtaAction Set(const char* n, int32_t v) { return {Op::Set, n, nullptr, nullptr, v}; }
AtaAction Hold(const char* n, int32_t v) { return {Op::Hold, n, nullptr, nullptr, v}; }
AtaAction Release(const char* n) { return {Op::Release, n}; }
// Writes the whole engine failure byte, not single bits: 1 fails engine 1, 2 engine 2 and 3 both,
// and a bit left out is written as 0.
AtaAction EngineBits(int32_t bits) {
  return {Op::WriteByte, nullptr, nullptr, nullptr, bits, kEngineFailByte};
}
AtaAction HoldFrom(const char* n, const char* from) { return {Op::HoldFrom, n, from}; }
// Unlike HoldFrom, which copies the value read, this reduces it to 0 or 1. The source is read
// again on each pass, so the fault follows the switch while the failure lasts.
AtaAction HoldIfSet(const char* n, const char* from) { return {Op::HoldIfSet, n, from}; }
AtaAction BitOn(int32_t mask) { return {Op::ByteBitOn, nullptr, nullptr, nullptr, mask, kSystemsFlagsByte}; }
AtaAction BitOff(int32_t mask) { return {Op::ByteBitOff, nullptr, nullptr, nullptr, mask, kSystemsFlagsByte}; }
AtaAction Fire(const char* bottle, const char* solenoid, const char* light) {
  return {Op::Fire, bottle, solenoid, light};
}

// Built on the first call and kept for the life of the program, so the passes share one table and
// the returned reference stays valid.
const std::vector<AtaRow>& Rows() {
  // Rows with an N2 condition act only on passes where it holds, but a hold once made is not
  // released when N2 rises again; it ends with the reset. The last two rows each set one bit and
  // clear the other, so going straight from 2700190 to 2700200 takes the two bits from 0x10
  // through 0x30 to 0x20.
  static const std::vector<AtaRow> rows = {
      {7000011, Cond::None, {Set("AtaSet", 1), EngineBits(1)}},
      {7000012, Cond::None, {Set("AtaSet", 1), EngineBits(2)}},
      {7000021, Cond::None, {Set("AtaSet", 1), EngineBits(1)}},
      {7000022, Cond::None, {Set("AtaSet", 1), EngineBits(2)}},
      {7000013, Cond::None, {Set("AtaSet", 11), EngineBits(3)}},
      {2800011, Cond::None, {HoldFrom("fwd1pumpfault", "fwd1pump")}},
      {2800012, Cond::None, {HoldFrom("fwd2pumpfault", "fwd2pump")}},
      {2800013, Cond::None, {HoldFrom("aft1pumpfault", "aft1pump")}},
      {2800014, Cond::None, {HoldFrom("aft2pumpfault", "aft2pump")}},
      {2900031, Cond::None,
       {Hold("HydEng1Fault", 1), Hold("HydElec2Fault", 1), Hold("HydPtuFault", 1)}},
      {2900032, Cond::None, {Hold("HydElec1Fault", 1)}},
      {2900033, Cond::None,
       {Hold("HydEng2Fault", 1), Hold("HydElec2Fault", 1), Hold("HydPtuFault", 1)}},
      {2400011, Cond::None, {HoldIfSet("gen1fault", "gen1")}},
      {2400012, Cond::None, {HoldIfSet("gen2fault", "gen2")}},
      {7000111, Cond::None, {Hold("fscutoff1", 0)}},
      {7000112, Cond::None, {Hold("fscutoff2", 0)}},
      {7000120, Cond::None, {Hold("fscutoff2", 0)}},
      {7000131, Cond::Eng1N2Below40, {Hold("fscutoff1", 0)}},
      {7000132, Cond::Eng2N2Below40, {Hold("fscutoff2", 0)}},
      {7000031, Cond::None,
       {Set("AtaSet", 3), Fire("lbotdischarged", "firesolenoideng1", "firelight1")}},
      {7000041, Cond::None,
       {Set("AtaSet", 3), Fire("rbotdischarged", "firesolenoideng1", "firelight1")}},
      {7000032, Cond::None,
       {Set("AtaSet", 3), Fire("lbotdischarged2", "firesolenoideng2", "firelight2")}},
      {7000042, Cond::None,
       {Set("AtaSet", 3), Fire("rbotdischarged2", "firesolenoideng2", "firelight2")}},
      {4900010, Cond::None, {Fire("apubotdischarged", "firesolenoidapu", nullptr)}},
      {2100013, Cond::None, {Hold("valvecomp", 1)}},
      {2800070, Cond::None, {Hold("crossfeedopen", 0)}},
      {2800100, Cond::None,
       {HoldIfSet("fwd1pumpfault", "fwd1pump"), HoldIfSet("fwd2pumpfault", "fwd2pump")}},
      {2700190, Cond::None, {BitOn(0x10), BitOff(0x20)}},
      {2700200, Cond::None, {BitOn(0x20), BitOff(0x10)}},
  };
  return rows;
}

// Engine fires: 7000001 to 7999999 (exclusive bounds of the ended code).
const std::vector<AtaAction>& EngineFireReset() {
  // Covers both engines, because the range of codes that uses it does not tell which engine was
  // burning.
  static const std::vector<AtaAction> a = {
      Set("fireextinguished", 0), Set("fireout", 0),       Release("firesolenoideng1"),
      Release("firelight1"),      Release("firesolenoideng2"), Release("firelight2")};
  return a;
}
const std::vector<AtaAction>& ApuFireReset() {
  static const std::vector<AtaAction> a = {Release("firesolenoidapu"), Set("fireextinguished", 0),
                                           Set("apufirehandlepull", 0), Set("fireout", 0)};
  return a;
}

const std::vector<AtaResetRow>& ResetRows() {
  // More than one row can match. When 7000131 ends, the wide first row undoes the engine fire
  // variables and the row of its own then releases fsstarter1. Bounds are inclusive, so a single
  // code is written as low equal to high.
  static const std::vector<AtaResetRow> rows = {
      {7000001, 7999999, EngineFireReset()},
      {4900010, 4900010, ApuFireReset()},
      {4900020, 4900020, ApuFireReset()},
      {2900031, 2900031, {Release("HydEng1Fault"), Release("HydElec2Fault"), Release("HydPtuFault")}},
      {2900032, 2900032, {Release("HydElec1Fault")}},
      {2900033, 2900033, {Release("HydEng2Fault"), Release("HydElec2Fault"), Release("HydPtuFault")}},
      {2800011, 2800011, {Release("fwd1pumpfault")}},
      {2800012, 2800012, {Release("fwd2pumpfault")}},
      {2800013, 2800013, {Release("aft1pumpfault")}},
      {2800014, 2800014, {Release("aft2pumpfault")}},
      {2400011, 2400011, {Release("gen1fault")}},
      {2400012, 2400012, {Release("gen2fault")}},
      // The cut-off holds end with the cleared fault table; the starter is released.
      {7000111, 7000111, {Release("fsstarter1")}},
      {7000112, 7000112, {Release("fsstarter2")}},
      {7000131, 7000131, {Release("fsstarter1")}},
      {7000132, 7000132, {Release("fsstarter2")}},
      {7000120, 7000120, {Release("fsstarter2")}},
      {4900030, 4900030, {Release("apumasterfault"), Release("apumode")}},
      {2700190, 2700190, {BitOff(0x20), BitOff(0x10)}},
      {2700200, 2700200, {BitOff(0x20), BitOff(0x10)}},
  };
  return rows;
}

// Has the signature RunAtaReset expects for its type step. Fire takes 0 as "not started", so the
// next fire measures its own delay.
void ClearFireDelay() { FireDelayStart = 0; }

}  // namespace

void AtaSystems320() {
  const std::optional<int32_t> code = ReadAtaCode();
  // Leaving here keeps LastAtaCode320 as it was, so a reset still due is carried out by a later
  // pass that can read the code.
  if (!code) return;
  ActiveAtaCode = *code;
  if (ActiveAtaCode == 0) FireDelayStart = 0;
  RunAtaRows(Rows(), ActiveAtaCode);
  // Called on passes with code 0 as well, and before LastAtaCode320 is overwritten, so the step
  // can tell a start or an end of its failure from the two codes.
  ApuStartFailureStep(ActiveAtaCode, LastAtaCode320);
  if (ActiveAtaCode == 0) {
    // Written on every pass with code 0, whereas the reset below runs once. If 2900032 is followed
    // by 0, that pass releases HydElec1Fault; on the next one the last code is already 0 and no
    // reset runs.
    SetVar("ataset", 0);
    if (LastAtaCode320 != 0) RunAtaReset(ResetRows(), LastAtaCode320, ClearFireDelay);
  }
  // Must stay last, since the steps above compare against the previous pass's code.
  LastAtaCode320 = ActiveAtaCode;
}
