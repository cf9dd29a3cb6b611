/*
 * Defines the route table and the vertical profile's view with their starting values.
 */
#include "app/map/route_state.h"

#include "app/core/state_registry.h"

VT_STATE(Route, 1);
VT_STATE(FsPlansMissing, false);
VT_STATE(VPathRange, 0.0);
VT_STATE(VPathAlt, 0.0);
VT_STATE(VPathRangeShown, 0.0);
VT_STATE(VPathAltShown, 0.0);
VT_STATE(VPathTop, 0.0);
