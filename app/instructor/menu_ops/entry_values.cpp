#include "app/instructor/menu_ops/entry_values.h"

#include <algorithm>
#include <cmath>

#include "app/core/conflict_state.h"
#include "app/core/convert.h"
#include "app/core/sim_control_state.h"
#include "app/gfx/dialog_state.h"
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
bool SetConflictVs() {
  Conflict[0].VS = std::min(std::fabs(Typed()), 9000.0);  // ft/min; its sign comes from the kind
  return false;
}
bool SetConflictDistance() {
  Conflict[0].Distance = std::clamp(std::fabs(Typed()), 5.0, 50.0);  // NM
  return false;
}
