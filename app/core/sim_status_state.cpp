/*
 * Defines five simulator status values, each without an explicit start value.
 */
#include "app/core/sim_status_state.h"

#include "app/core/state_registry.h"

VT_STATE(SimPauseState);
VT_STATE(OnGround);
VT_STATE(AcftTrueAlt);
VT_STATE(ApSpeed);
VT_STATE(ApVS);
