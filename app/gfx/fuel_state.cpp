/*
 * Defines the per-tank capacity and name arrays, giving neither an explicit start value.
 */
#include "app/gfx/fuel_state.h"

#include "app/core/state_registry.h"

VT_STATE(TankCapacity);
VT_STATE(TankNames);
