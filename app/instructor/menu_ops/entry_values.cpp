#include "app/instructor/menu_ops/entry_values.h"

#include <algorithm>
#include <cmath>

#include "app/core/conflict_state.h"
#include "app/core/convert.h"
#include "app/core/sim_control_state.h"
#include "app/core/status_line.h"
#include "app/gfx/dialog_state.h"
#include "app/instructor/menu_ops/menu_op.h"
#include "app/instructor/menu_ops/menu_ops_state.h"
#include "platform/clock.h"

namespace {
double Typed() { return Val(EntryText); }
}  // namespace

bool SetFailSpeed() {
  FailSpeed = Typed();
  return false;
}
bool SetFailAltAgl() {
  FailAltAgl = Typed();
  return false;
}
bool SetFailAltMsl() {
  FailAltMsl = Typed();
  return false;
}
bool SetFailSeconds() {
  FailSeconds = CIntClamped(Typed());
  if (FailSeconds != 0) FailStartTime = plat::SecondsSinceMidnight();  // the countdown starts now
  return false;
}
bool SetConflictSpeed() {
  Conflict[0].Speed = std::clamp(Typed(), 80.0, 900.0);  // knots
  return false;
}
// The rate typed takes the sign of the kind lit, typed before or after it:
// ABOVE descends, BELOW climbs. A LEVEL target flies level; the rate is
// kept for ABOVE or BELOW and the line says why the cell reads 0.
bool SetConflictVs() {
  ConflictVsTyped = std::min(std::fabs(Typed()), 9000.0);  // ft/min
  Conflict[0].VS = ConflictKind.empty() ? ConflictVsTyped
                                        : ConflictVsOfKind(ConflictKind, ConflictVsTyped);
  if (ConflictKind == "S" && ConflictVsTyped != 0) {
    ShowStatus("TARGET V/S: 0 FPM WHILE LEVEL", kRefusalSeconds);
  }
  return false;
}
bool SetConflictDistance() {
  Conflict[0].Distance = std::clamp(std::fabs(Typed()), 5.0, 50.0);  // NM
  return false;
}
