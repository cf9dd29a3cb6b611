/*
 * Carries out failure tables word by word and undoes their effects when a failure ends. A rule
 * set's pass asks ReadAtaCode for the code, gives it to RunAtaRows and, once the code is back at
 * 0, calls RunAtaReset with the code that ended. Both hand their actions to RunAtaAction. Rows are
 * repeated on each pass, so the fire delay is timed by the stamp FireDelayStart, which outlasts
 * the pass.
 */
#include "app/instructor/systems/ata_rules.h"

#include <cmath>
#include <optional>

#include "app/core/day_clock.h"
#include "app/core/fault_slots.h"
#include "app/core/fault_slots_state.h"
#include "app/core/flight_logger_state.h"
#include "app/core/link_wrappers.h"
#include "app/core/sys_vars.h"
#include "app/core/value_cache.h"
#include "app/instructor/systems/systems_state.h"
#include "platform/clock.h"

namespace {

// A variable's state of the moment; nullopt when it cannot be read now,
// and then the rule that asks writes nothing.
std::optional<bool> IsSetNow(const char* name) {
  const std::optional<VarValue> v = GetVarNow(name);
  if (!v) return std::nullopt;
  return *v != 0;
}

// A byte at a fixed offset written and kept in the cache, so that a second
// change to the same byte within the pass starts from the first one.
void WriteCachedByte(int32_t offset, uint8_t value) {
  LinkWriteB(offset, value);
  ShadowCachedByte(offset, value);
}

void Fire(const AtaAction& a) {
  if (!IsSetNow(a.name).value_or(false)) return;  // bottle not discharged: no delay yet
  const float now = plat::SecondsSinceMidnight();
  // 0 means no delay is running, so only the first pass that sees the bottle discharged takes the
  // stamp. With a stamp of 36000 s, a pass at 36007 still returns and one at 36007.5 puts the fire
  // out.
  if (FireDelayStart == 0) FireDelayStart = now;
  if (AtaSecondsSince(FireDelayStart) <= kFireOutDelay) return;
  // Held at 0 rather than released: the fault entries stay until the reset frees them.
  SetFault(a.other, 0, 1);
  if (a.third != nullptr) SetFault(a.third, 0, 1);
  SetVar("fireextinguished", 1);
  SetVar("fireout", 1);
}

bool ConditionHolds(AtaCondition c) {
  switch (c) {
    case AtaCondition::None: return true;
    case AtaCondition::Eng1N2Below40: return EngOut2 < 40;
    case AtaCondition::Eng2N2Below40: return EngOut4 < 40;
  }
  return false;
}

}  // namespace

void RunAtaAction(const AtaAction& a) {
  switch (a.op) {
    case AtaOp::Set: SetVar(a.name, a.value); return;
    case AtaOp::Hold: SetFault(a.name, a.value, 1); return;
    case AtaOp::Release: SetFault(a.name, 0, 0); return;
    case AtaOp::WriteByte: WriteCachedByte(a.offset, static_cast<uint8_t>(a.value)); return;
    case AtaOp::HoldFrom:
      if (const std::optional<VarValue> v = GetVarNow(a.other)) SetFault(a.name, *v, 1);
      return;
    case AtaOp::HoldIfSet:
      if (const std::optional<bool> on = IsSetNow(a.other)) SetFault(a.name, *on ? 1 : 0, 1);
      return;
    case AtaOp::SetWhenClear:
      // Compared with false on purpose: an unreadable variable gives nullopt, which is not equal
      // to false, so nothing is written.
      if (IsSetNow(a.other) == false) SetVar(a.name, a.value);
      return;
    case AtaOp::OvhtFollows:
      if (const std::optional<bool> on = IsSetNow(a.other)) {
        if (*on) {
          SetFault(a.name, 1, 1);
        } else {
          SetFault(a.name, 0, 0);
        }
      }
      return;
    case AtaOp::ByteBitOn: {
      const std::optional<double> now = ReadNow(a.offset, 1);
      if (!now) return;
      const auto b = static_cast<uint8_t>(*now);
      // Only the masked bit changes: 0x20 with mask 0x10 becomes 0x30, and a following ByteBitOff
      // of 0x20 then leaves 0x10.
      if ((b & a.value) == 0) WriteCachedByte(a.offset, static_cast<uint8_t>(b | a.value));
      return;
    }
    case AtaOp::ByteBitOff: {
      const std::optional<double> now = ReadNow(a.offset, 1);
      if (!now) return;
      const auto b = static_cast<uint8_t>(*now);
      if ((b & a.value) != 0) WriteCachedByte(a.offset, static_cast<uint8_t>(b & ~a.value));
      return;
    }
    case AtaOp::Fire: Fire(a); return;
  }
}

void RunAtaRows(const std::vector<AtaRow>& rows, int32_t code) {
  for (const AtaRow& row : rows) {
    if (row.code != code || !ConditionHolds(row.condition)) continue;
    for (const AtaAction& a : row.actions) RunAtaAction(a);
  }
}

void RunAtaReset(const std::vector<AtaResetRow>& rows, int32_t endedCode, void (*typeStep)()) {
  // The fault table is emptied before the reset rows run, so holds that no reset row names end
  // here too.
  FaultBlock.fill(0);
  for (int i = 0; i < 16; ++i) LinkWriteL(kFaultSlotsAt + 4 * i, 0);
  SetFault("valvecomp", 0, 0);
  LinkWriteB(kEngineFailByte, 0);
  if (typeStep != nullptr) typeStep();
  for (const AtaResetRow& row : rows) {
    if (endedCode < row.low || endedCode > row.high) continue;
    for (const AtaAction& a : row.actions) RunAtaAction(a);
  }
  LinkRequest();
}

std::optional<int32_t> ReadAtaCode() {
  const std::optional<VarValue> now = GetVarNow("atacode");
  if (!now) return std::nullopt;
  if (now->Empty()) return 0;
  const VarValue v = *now;
  const double d = v;
  // The finite test is needed beside the range test, because a NaN compares false and would reach
  // lround, whose result is then unspecified.
  if (!std::isfinite(d) || std::fabs(d) > 2147483647.0) return 0;
  return static_cast<int32_t>(std::lround(d));
}

double AtaSecondsSince(float stamp) {
  return DaySecondsSince(stamp, plat::SecondsSinceMidnight());
}
