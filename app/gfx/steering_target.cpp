/*
 * Resolves the picked navaid and decides whether the autopilot steers to it.
 */
#include "app/gfx/steering_target.h"

#include "app/core/convert.h"
#include "app/gfx/map_layer_state.h"
#include "app/gfx/overlay_state.h"
#include "app/navdata/navdata_state.h"

const NavaidRecord* PickedRecord() {
  const double i = RoundHalfEven(FoundNavaid);
  // Negated so that NaN fails too; index 0 means no pick.
  if (!(i >= 1 && i < static_cast<double>(Navaids.size()))) return nullptr;
  return &Navaids[static_cast<size_t>(i)];
}

bool SteeringToPick() {
  return ApLock && !ApStandby && PickedRecord() != nullptr;
}
