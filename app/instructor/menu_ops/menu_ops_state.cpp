/*
 * Defines the starting values of state the page click handlers share.
 */
#include "app/instructor/menu_ops/menu_ops_state.h"

#include "app/core/state_registry.h"

VT_STATE(EscapeSkip, false);
VT_STATE(TrafficOn, 0);
VT_STATE(TrafficDensityDue, -1);
VT_STATE(ConflictKind);
VT_STATE(ConflictVsTyped, 0);
