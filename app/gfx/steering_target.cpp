#include "app/gfx/steering_target.h"

#include <cmath>

#include "app/gfx/map_layer_state.h"
#include "app/gfx/overlay_state.h"
#include "app/navdata/navdata_state.h"

bool SteeringToPick() {
  if (!ApLock || ApStandby) return false;
  // The pick is used rounded; 0 is none, and a reload may leave an index
  // past the table's end.
  const double i = std::round(FoundNavaid);
  return i >= 1 && i < static_cast<double>(Navaids.size());
}
